#pragma once

// What a drag of items carries. Files and folders travel as CF_HDROP.

#include "platform/vm_objects.h"

/// The format of the environment's own drags; their data is the address of a `UB_DragRecord`.
inline constexpr UINT UB_HostDragFormat = 0x10000000;

/// The registered clipboard format of a dragged Recordpane: its location, as terminated text.
inline constexpr char kRecordpaneDragFormat[] = "Kestrelworks Recordpane Object";

/// Belongs to whoever started the drag, and lasts as long as the drag. Any field may be null.
struct UB_DragRecord {
  IUB_StringObject* url;    ///< Of the first item.
  IUB_StringObject* paste;  ///< The text to paste where the first item is dropped.
  IEnumUnknown* items;
  IUnknown* painter;
};
static_assert(!kIs32Bit || sizeof(UB_DragRecord) == 16);
