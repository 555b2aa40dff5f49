#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "scc/monitor.h"

/// The real spelling of folders, for a provider that minds the case of paths. Any thread may use it.
class SccCaseNameMap {
 public:
  /// Learns the folders below the local root.
  SccCaseNameMap(const std::string& localRoot, bool isTraced);

  /// The path with its folder in the real case; nothing when it has no folder or that does not exist.
  std::optional<std::string> GetCaseSensitiveFileName(std::string_view path);

 private:
  void AddTree(const std::string& folder);
  void Scc_AddCaseSensitivePath(std::string_view asked, const std::string& real);
  std::optional<std::string> RealFolder(const std::string& folder);
  void Trace(const char* label, std::string_view path) const;

  const bool isTraced_;
  Monitor lock_;
  std::unordered_map<std::string, std::string> folders_;  ///< By the path in lower case.
};
