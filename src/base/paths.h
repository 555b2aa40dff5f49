#pragma once

// Paths and entry names as text. The views point into the argument.

#include <string>
#include <string_view>

/// What follows the last backslash, slash or drive.
std::string_view FileNameOf(std::string_view path);

/// Without the closing backslash, unless it is a root such as "C:\"; empty for a bare name.
std::string_view FolderOf(std::string_view path);

/// What follows the last "." of the file name; empty when there is none.
std::string_view ExtensionOf(std::string_view path);
std::string_view WithoutExtension(std::string_view path);

/// `extension` is given without its ".".
bool HasExtension(std::string_view path, std::string_view extension);
std::string WithExtension(std::string_view path, std::string_view extension);

std::string JoinPath(std::string_view folder, std::string_view name);

/// True for a name that, joined to a folder, names a file in that very folder.
bool IsPlainFileName(std::string_view name);

/// True for the folder itself and everything below it. Both paths are taken as they are written.
bool IsWithinFolder(std::string_view path, std::string_view folder);

/// Absolute, with "." and ".." resolved; empty for a text that is no path.
std::string FullPath(const std::string& path);
/// The name as it is found from `folder`: joined to it, unless it starts at a root or names a drive.
std::string PathFrom(std::string_view folder, std::string_view name);
/// The same, made full and plain; empty for a text that is no path.
std::string FullPathFrom(std::string_view folder, std::string_view name);
bool IsSamePath(const std::string& left, const std::string& right);

std::string CurrentDirectory();
