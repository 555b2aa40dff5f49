#pragma once

// The providers that the registry names.

#include <optional>
#include <string>
#include <vector>

struct SccProviderEntry {
  std::string name;
  std::string key;  ///< The path of its own key below HKEY_LOCAL_MACHINE.
};

struct SccServer {
  std::string name;
  std::string path;  ///< Of the DLL.
};

std::vector<SccProviderEntry> Scc_ReadInstalledProviders();
std::optional<std::string> Scc_ReadDefaultProvider();

/// Nothing, after a line in the log, when the registry does not lead to a DLL.
std::optional<SccServer> FindSccServer(const std::string& provider);
