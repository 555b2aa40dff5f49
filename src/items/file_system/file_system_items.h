#pragma once

// The computer, its drives and folders, and their categories. A category takes its parent's location.

#include "base/item_properties.h"
#include "items/file_system/folder_listing.h"

ItemPtr CreateComputerItem(IUB_ServiceContainer* services, const Location& location = {kFileService, ""});
ItemPtr CreateDriveItem(IUB_ServiceContainer* services, const Location& location);
ItemPtr CreateFolderItem(IUB_ServiceContainer* services, const Location& location);
/// With the details that a listing of its parent found.
ItemPtr CreateFolderItem(IUB_ServiceContainer* services, const Location& location, const FolderEntry& entry);

/// Has no children: the subfolders come with the files.
ItemPtr UB_CreateFoldersFolderItem(IUB_ServiceContainer* services, const Location& location);
/// The subfolders and files of a folder, or the libraries or files of a target.
ItemPtr UB_CreateFilesFolderItem(IUB_ServiceContainer* services, const Location& location);

/// The categories that a drive or a folder has besides its parent.
void AddFolderCategories(ItemCollection& children, IUB_ServiceContainer* services, const Location& location);
