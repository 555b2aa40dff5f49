#pragma once

// The computer, its drives and folders, and their categories. A category takes its parent's location.

#include "base/item_properties.h"
#include "items/file_system/file_details.h"
#include "items/file_system/folder_listing.h"

ItemPtr CreateComputerItem(IUB_ServiceContainer* services, const Location& location = {kFileService, ""});
ItemPtr CreateDriveItem(IUB_ServiceContainer* services, const Location& location);
ItemPtr CreateFolderItem(IUB_ServiceContainer* services, const Location& location);

/// Makes the items of the subfolders that one listing found, with the details that it found, and finds out
/// only once what they have in common.
class FolderItemFactory {
 public:
  /// The dates are those of the files of the same listing.
  FolderItemFactory(IUB_ServiceContainer* services, const Location& parent,
                    std::shared_ptr<const FileDates> dates);

  /// The subfolder at the path, which the parent's location takes.
  ItemPtr Create(std::string_view path, const FolderEntry& entry) const;

 private:
  IUB_ServiceContainer* services_;
  std::string type_;
  Location typed_;  ///< The parent's location with the folders' type.
  int image_;
  std::shared_ptr<const FileDates> dates_;
};

/// Has no children: the subfolders come with the files.
ItemPtr UB_CreateFoldersFolderItem(IUB_ServiceContainer* services, const Location& location);
/// The subfolders and files of a folder, or the libraries or files of a target.
ItemPtr UB_CreateFilesFolderItem(IUB_ServiceContainer* services, const Location& location);

/// The categories that a drive or a folder has besides its parent.
void AddFolderCategories(ItemCollection& children, IUB_ServiceContainer* services, const Location& location);
