#include "framework/item_kinds.h"

#include "platform/vm_paths.h"

std::string UB_GetItemPath(IUB_Item* item) { return LocationOf(item).path(); }

bool UB_TestItemPathKind(Pool* pool, IUB_Item* item) {
  const std::string path = UB_GetItemPath(item);
  return !path.empty() && vm_PathKind(pool, path.c_str()) == VmPathKind::RestrictedLibrary;
}

bool UB_IsLibraryPathItem(Pool* pool, IUB_Item* item) {
  return UB_IsLibraryItem(item) && !UB_TestItemPathKind(pool, item);
}
