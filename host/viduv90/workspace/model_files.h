#pragma once

// Workspace and target files. Both are key stores, and name what lies below their folder relative to it.

#include <string>
#include <vector>

#include "host/viduv90/controls.h"

namespace host {

// These two throw when the file cannot be read.
TargetDefinition LoadTargetFile(const std::string& file);
std::vector<std::string> LoadWorkspaceFile(const std::string& file);

// A path, and a list separated by ";", as the target file or workspace file `file` would hold them.
std::string ResolvePath(const std::string& file, std::string_view path);
std::vector<std::string> ResolveLibraryList(const std::string& file, std::string_view list);

std::string LibraryListText(const std::vector<std::string>& libraries);

}  // namespace host
