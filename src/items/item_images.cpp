#include "items/item_images.h"

#include "base/bitmap_drawing.h"
#include "base/handles.h"
#include "base/module.h"
#include "base/services.h"
#include "platform/image_services.h"

namespace {

constexpr int kImageSize = 16;

template <class AddImages>
int LookUpOrRegister(IUB_ServiceContainer* services, const UB_ImageKey& key, AddImages add) {
  const auto list = GetService<IUB_ImageList>(services);
  if (!list) return kNoImage;
  if (int index = kNoImage; SUCCEEDED(list->LookupImage(key, &index))) return index;

  const int first = add(*list);
  if (first != kNoImage) list->RegisterImage(key, first);
  return first;
}

int AddIcon(IUB_ImageList& list, UINT iconId) {
  const IconHandle icon(static_cast<HICON>(
      LoadImageA(ModuleInstance(), MAKEINTRESOURCEA(iconId), IMAGE_ICON, kImageSize, kImageSize, 0)));
  int index = kNoImage;
  return icon && SUCCEEDED(list.AddIcon(icon.get(), &index)) ? index : kNoImage;
}

}  // namespace

int RegisteredIcons(IUB_ServiceContainer* services, const UB_ImageKey& key,
                    std::initializer_list<UINT> iconIds) {
  return LookUpOrRegister(services, key, [&](IUB_ImageList& list) {
    int first = kNoImage;
    for (const UINT iconId : iconIds) {
      const int index = AddIcon(list, iconId);
      if (index == kNoImage) return kNoImage;
      if (first == kNoImage) first = index;
    }
    return first;
  });
}

int RegisteredBitmap(IUB_ServiceContainer* services, const UB_ImageKey& key, UINT bitmapId) {
  return LookUpOrRegister(services, key, [&](IUB_ImageList& list) {
    const GdiObject<HBITMAP> bitmap(LoadBitmapA(ModuleInstance(), MAKEINTRESOURCEA(bitmapId)));
    int index = kNoImage;
    return bitmap && SUCCEEDED(list.AddBitmap(bitmap.get(), 0, 0, kBitmapBackground, &index)) ? index
                                                                                              : kNoImage;
  });
}

int ObjectTypeImage(IUB_ServiceContainer* services, int kind) {
  const auto images = GetService<IUB_ObjectTypeImages>(services);
  int index = kNoImage;
  return images && SUCCEEDED(images->GetImageIndex(kind, &index)) ? index : kNoImage;
}
