#pragma once

#include <string>

inline constexpr std::string_view kLibraryExtension = "kwl";
inline constexpr std::string_view kRuntimeLibraryExtension = "kwd";
inline constexpr std::string_view kWorkspaceExtension = "kww";
inline constexpr std::string_view kTargetExtension = "kwt";

enum class CUB_FileKind { Library = 0, Folder = 1, Root = 2, Workspace = 4, Target = 5, File = 6 };

/// A path that cannot be read, or lies below the root of a share, counts as a folder: the network is never
/// asked, and a saved location on an absent drive still has an item.
CUB_FileKind GetWorkspaceFileKind(const std::string& path);
