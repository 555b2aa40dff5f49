#pragma once

// Tells items apart by their "Type". A folder, a workspace and a target have the type of the category that
// lists them. The item may be null throughout.

#include "base/item_properties.h"
#include "platform/vm_memory.h"
#include "resources/shared_ids.h"

inline bool UB_IsLibraryItem(IUB_Item* item) { return IsOfType(item, IDS_TYPE_LIBRARY); }
inline bool UB_IsDriveItem(IUB_Item* item) { return IsOfType(item, IDS_TYPE_DRIVE); }
inline bool UB_IsWorkspaceItem(IUB_Item* item) { return IsOfType(item, IDS_TYPE_WORKSPACES); }
inline bool UB_IsTargetItem(IUB_Item* item) { return IsOfType(item, IDS_TYPE_TARGETS); }
inline bool UB_IsFileItem(IUB_Item* item) { return IsOfType(item, IDS_TYPE_FILE); }
inline bool UB_IsFolderItem(IUB_Item* item) { return IsOfType(item, IDS_TYPE_FOLDERS); }
inline bool UB_IsApplicationItem(IUB_Item* item) { return IsOfType(item, IDS_TYPE_APPLICATION); }
inline bool UB_IsWindowItem(IUB_Item* item) { return IsOfType(item, IDS_TYPE_WINDOW); }
inline bool UB_IsMenuItem(IUB_Item* item) { return IsOfType(item, IDS_TYPE_MENU); }
inline bool UB_IsRecordpaneItem(IUB_Item* item) { return IsOfType(item, IDS_TYPE_RECORDPANE); }
inline bool UB_IsUserObjectItem(IUB_Item* item) { return IsOfType(item, IDS_TYPE_USER_OBJECT); }
inline bool UB_IsProxyItem(IUB_Item* item) { return IsOfType(item, IDS_TYPE_PROXY); }
inline bool UB_IsLibraryListItem(IUB_Item* item) { return IsOfType(item, IDS_LIBRARY_LIST); }

/// The panes' name for the drive test.
inline constexpr auto& UB_IsDriveKindItem = UB_IsDriveItem;

/// The "path" of the item's location; empty when it has none.
std::string UB_GetItemPath(IUB_Item* item);

/// True when the item's path is a restricted library, such as a runtime library.
bool UB_TestItemPathKind(Pool* pool, IUB_Item* item);

/// True for a library that is not restricted.
bool UB_IsLibraryPathItem(Pool* pool, IUB_Item* item);
