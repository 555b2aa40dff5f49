#pragma once

#include <memory>
#include <span>

#include "base/files.h"

/// What a browser shows of a folder: nothing hidden, the subfolders first, each group by name. Throws when
/// the folder cannot be listed.
std::vector<FolderEntry> ListVisibleEntries(const std::string& folder);

/// `ListVisibleEntries` of the folder, read once for all the categories of one walk (`ListingBatch`): the
/// Files and Libraries categories of a folder list it once between them, and a later walk lists it again.
std::shared_ptr<const std::vector<FolderEntry>> ShareVisibleEntries(const std::string& folder);

/// The names of the ".kwl" files among the folder's entries, in the same order. Also throws when the folder's
/// path is too long to hold a library.
std::vector<std::string> ListLibraryFiles(const std::string& folder, std::span<const FolderEntry> entries);

/// Whether the folder's categories are worth opening, as the environment judges it.
bool HasLibrariesOrSubfolders(const std::string& folder);
