#pragma once

#include "base/files.h"

/// What a browser shows of a folder: nothing hidden, the subfolders first, each group by name. Throws when
/// the folder cannot be listed.
std::vector<FolderEntry> ListVisibleEntries(const std::string& folder);

/// The names of the folder's ".kwl" files in the same order. Also throws when the folder's path is too long
/// to hold a library.
std::vector<std::string> ListLibraryFiles(const std::string& folder);

/// Whether the folder's categories are worth opening, as the environment judges it.
bool HasLibrariesOrSubfolders(const std::string& folder);
