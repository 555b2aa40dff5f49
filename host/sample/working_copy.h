#pragma once

#include <string>

#include "platform/linkage.h"

namespace host {

/// A sample's folder NAME.src holds the export files of the library NAME.kwl, and the library's comment in
/// a file of its own.
inline constexpr std::string_view kSourceFolderExtension = "src";
inline constexpr char kCommentFile[] = "comment.txt";

/// Copies a sample to a folder that does not exist yet. A folder NAME.src becomes the library NAME.kwl: its
/// export files are imported by the module, and its comment.txt is the library's comment. The environment
/// must be running, and has no workspace open afterwards. Gives the workspace file, or throws
/// `std::runtime_error`.
std::string MakeWorkingCopy(HMODULE module, const std::string& sample, const std::string& destination);

}  // namespace host
