#pragma once

#include <string>

inline constexpr std::string_view kLibraryExtension = "kwl";
inline constexpr std::string_view kRuntimeLibraryExtension = "kwd";
inline constexpr std::string_view kTargetExtension = "kwt";

// With the dot, for names that are searched or cut rather than split.
inline constexpr std::string_view kWorkspaceEnding = ".kww";
inline constexpr std::string_view kObjectListEnding = ".kwg";
inline constexpr std::string_view kWorkspaceExtension = kWorkspaceEnding.substr(1);
inline constexpr std::string_view kObjectListExtension = kObjectListEnding.substr(1);

enum class CUB_FileKind { Library = 0, Folder = 1, Root = 2, Workspace = 4, Target = 5, File = 6 };

/// A path that cannot be read, or lies below the root of a share, counts as a folder: the network is never
/// asked, and a saved location on an absent drive still has an item.
CUB_FileKind GetWorkspaceFileKind(const std::string& path);
