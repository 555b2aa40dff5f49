/*
 * Builds an image list from the module's mark bitmaps, added in the order of the table.
 */
#include "framework/view/state_images.h"

#include "base/bitmap_drawing.h"
#include "base/module.h"
#include "resources/picture_ids.h"

namespace {

constexpr SIZE kMarkSize{7, 16};

// In the order of `StateMark`.
constexpr UINT kMarks[] = {
    IDB_STATE_CHECKED_OUT,
    IDB_STATE_LOCKED,
    IDB_STATE_NOT_CONTROLLED,
    IDB_STATE_CONTROLLED,
    IDB_STATE_OUT_OF_DATE,
    IDB_STATE_CHECKED_OUT_OUT_OF_DATE,
    IDB_STATE_LOCKED_OUT_OF_DATE,
    IDB_STATE_CHECKED_OUT_UNVERIFIED,
    IDB_STATE_LOCKED_UNVERIFIED,
    IDB_STATE_CONTROLLED_UNVERIFIED,
    IDB_STATE_CHECKED_OUT_WITH_OTHERS,
    IDB_STATE_SHARED,
    IDB_STATE_SHARED_OUT_OF_DATE,
    IDB_STATE_SHARED_UNVERIFIED,
};
// Marks count from 1, so the last one, 14, equals the table's length; this catches a missing
// bitmap but not two in the wrong order.
static_assert(std::size(kMarks) == kMarkSharedUnverified);

void AddMark(HIMAGELIST list, UINT bitmapId) {
  const GdiObject<HBITMAP> bitmap(LoadBitmapA(ModuleInstance(), MAKEINTRESOURCEA(bitmapId)));
  vm_ImageListAddMasked(list, bitmap.get(), kBitmapBackground);
}

}  // namespace

ImageListHandle LoadStateImages(bool withPlaceholder) {
  ImageListHandle list(vm_ImageListCreate(kMarkSize.cx, kMarkSize.cy, ILC_MASK, std::size(kMarks) + 1, 0));
  // The extra copy fills image 0, which puts kMarkLocked, 2, at image 2; without it that mark is
  // at image 1.
  if (withPlaceholder) AddMark(list.get(), kMarks[0]);
  for (const UINT mark : kMarks) AddMark(list.get(), mark);
  return list;
}
