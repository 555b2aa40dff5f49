#pragma once

#include <memory>

#include "base/files.h"

/// What a browser shows of a folder: nothing hidden, the subfolders first, each group by name. Throws when
/// the folder cannot be listed.
std::vector<FolderEntry> ListVisibleEntries(const std::string& folder);

/// One listing of a folder, read when it is first asked for. The categories that one reading of a folder's
/// item makes share one, so that they list the folder once between them; each lets go of it as it reads, so
/// that a later reading of the category lists the folder again.
class FolderListing {
 public:
  explicit FolderListing(std::string folder) : folder_(std::move(folder)) {}

  const std::string& folder() const { return folder_; }
  /// As `ListVisibleEntries` gives them.
  const std::vector<FolderEntry>& VisibleEntries();

 private:
  std::string folder_;
  std::optional<std::vector<FolderEntry>> entries_;
};

using FolderListingPtr = std::shared_ptr<FolderListing>;

/// The share, which is emptied, or a new listing of the folder when there is none.
FolderListingPtr TakeListing(FolderListingPtr& share, const std::string& folder);

/// The names of the folder's ".kwl" files in the same order. Also throws when the folder's path is too long
/// to hold a library.
std::vector<std::string> ListLibraryFiles(FolderListing& listing);

/// Whether the folder's categories are worth opening, as the environment judges it.
bool HasLibrariesOrSubfolders(const std::string& folder);
