#pragma once

// What a workspace keeps under its "SourceControl" key. The key exists exactly while a provider is
// configured. A null `workspaceFile` stands for the open workspace.

#include <optional>
#include <string>

#include "platform/linkage.h"

struct SccConnectInfo {
  std::string provider;
  std::string userId;
  std::string project;
  std::string auxProject;
  std::string localRoot;
};

struct SccLogSettings {
  static constexpr int kDefaultRefreshRate = 5;

  int logging = TRUE;
  int checkinComments = FALSE;
  int offline = FALSE;  ///< Ask before connecting.
  int delGenFiles = TRUE;
  int logAppend = TRUE;
  int refreshRate = kDefaultRefreshRate;  ///< The minutes for which a cached status is fresh.
  int diffFiles = FALSE;
  int clobberFiles = FALSE;
  std::optional<std::string> logFile;
};

// The readers give nothing without the key. The writers also update the workspace's live source control.

std::optional<SccConnectInfo> Scc_ReadConnectionSettings(const char* workspaceFile = nullptr);
/// The provider "(None)" removes the key.
bool Scc_WriteConnectionSettings(const SccConnectInfo& info, const char* workspaceFile = nullptr);

std::optional<SccLogSettings> Scc_ReadLogSettings(const char* workspaceFile = nullptr);
/// Writes nothing without the key.
void Scc_WriteLogSettings(SccLogSettings settings, const char* workspaceFile = nullptr);

/// True when the open workspace was last connected to another provider or project.
bool DiffersFromLastConnection(const SccConnectInfo& info);
void RememberConnection(const SccConnectInfo& info);
