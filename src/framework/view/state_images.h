#pragma once

#include "base/handles.h"
#include "platform/vm_drawing.h"

using ImageListHandle = UniqueHandle<HIMAGELIST, vm_ImageListDestroy>;

/// The source-control marks, as an item's "StateImageIndex" names them.
enum StateMark : int {
  kMarkCheckedOut = 1,
  kMarkLocked,
  kMarkNotControlled,
  kMarkControlled,
  kMarkOutOfDate,
  kMarkCheckedOutOutOfDate,
  kMarkLockedOutOfDate,
  kMarkCheckedOutUnverified,
  kMarkLockedUnverified,
  kMarkControlledUnverified,
  kMarkCheckedOutWithOthers,
  kMarkShared,
  kMarkSharedOutOfDate,
  kMarkSharedUnverified,
};

/// The source-control marks, each at the position that its `StateMark` names. A tree control never shows
/// the first image of its list, and gets a placeholder there.
ImageListHandle LoadStateImages(bool withPlaceholder);
