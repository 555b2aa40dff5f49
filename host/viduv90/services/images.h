/*
 * Serves pictures by index from one shared pair of image lists. Two lookups, by kind of object and
 * by icon of a module, add to these lists on demand, and each holds a counted reference to them.
 */
#pragma once

#include <map>
#include <vector>

#include "base/counted_object.h"
#include "base/handles.h"
#include "base/text.h"
#include "platform/image_services.h"

namespace host {

// Picture n of the small list and picture n of the large list belong together, which is why
// callers get a single index for both.
class SharedImageList final : public CountedObject<IUB_ImageList> {
 public:
  SharedImageList();

  HRESULT WINAPI GetHandle(HIMAGELIST* list) override { return HandOutValue(small_.get(), list); }
  HRESULT WINAPI GetLargeHandle(HIMAGELIST* list) override { return HandOutValue(large_.get(), list); }
  // One icon serves both sizes here.
  HRESULT WINAPI AddIcon(HICON icon, int* index) override { return AddIcons(icon, icon, index); }
  HRESULT WINAPI AddBitmap(HBITMAP bitmap, int x, int y, COLORREF mask, int* firstIndex) override;
  HRESULT WINAPI LookupImage(REFGUID key, int* index) override;
  HRESULT WINAPI RegisterImage(REFGUID key, int index) override;

  /// One picture, drawn for each of the two sizes.
  HRESULT AddIcons(HICON smallIcon, HICON largeIcon, int* index);

 private:
  using ImageListHandle = UniqueHandle<HIMAGELIST, ImageList_Destroy>;

  ImageListHandle small_;
  ImageListHandle large_;
  // Holds at most one index for each key. The index is stored as given, without a check against
  // the lists.
  std::vector<std::pair<GUID, int>> keys_;
};

class ObjectTypeImages final : public CountedObject<IUB_ObjectTypeImages> {
 public:
  explicit ObjectTypeImages(UB_InterfacePtr<SharedImageList> images) : images_(std::move(images)) {}

  HRESULT WINAPI GetImageIndex(int kind, int* index) override;

 private:
  UB_InterfacePtr<SharedImageList> images_;
  // From kind to index, with entries only for icons that were added.
  std::map<int, int> indexes_;
};

class IconCache final : public CountedObject<IUB_IconCache> {
 public:
  explicit IconCache(UB_InterfacePtr<SharedImageList> images) : images_(std::move(images)) {}

  HRESULT WINAPI GetImageIndex(IUB_StringObject* module, int icon, int* index) override;

 private:
  UB_InterfacePtr<SharedImageList> images_;
  // From the module's text to its icons, and from an icon's number there to the index in the
  // shared lists.
  NoCaseMap<std::map<int, int>> indexes_;
};

}  // namespace host
