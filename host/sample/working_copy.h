#pragma once

#include <string>

#include "platform/linkage.h"

namespace host {

/// Copies a sample to a folder that does not exist yet. A folder NAME.src becomes the library NAME.kwl: its
/// export files are imported by the module, and its comment.txt is the library's comment. The environment
/// must be running, and has no workspace open afterwards. Gives the workspace file, or throws
/// `std::runtime_error`.
std::string MakeWorkingCopy(HMODULE module, const std::string& sample, const std::string& destination);

}  // namespace host
