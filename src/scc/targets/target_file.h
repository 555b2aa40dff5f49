#pragma once

// The few values of a target file that source control needs to take up a new version of it.

#include <optional>
#include <string>
#include <vector>

#include "platform/linkage.h"

struct TargetFile {
  std::string application;
  std::string applicationLibrary;
  std::string libraryList;  ///< Separated by ";". The paths may be relative to the file's folder.
  std::vector<std::string> projects;

  bool operator==(const TargetFile&) const = default;
};

enum class WithProjects : bool { No, Yes };

/// Nothing when a value is missing, cut off or too long for a path.
std::optional<TargetFile> ParseTargetFile(std::string_view text, WithProjects withProjects);

inline constexpr HRESULT kTargetFileNotOpened = -27;
inline constexpr HRESULT kTargetFileUnreadable = -28;

/// `target` is empty after a failure. A file that another program has open cannot be opened.
HRESULT Scc_ReadTargetFile(const std::string& path, WithProjects withProjects, TargetFile& target);

/// The full paths of the libraries in lower case. The application library becomes a full path too.
std::vector<std::string> Scc_SplitLibraryList(const std::string& path, TargetFile& target);
