/*
 * Fills a pair of image lists, for small and large pictures, and hands out indexes that hold for
 * both. ObjectTypeImages and IconCache load an icon when it is first asked for, add it through
 * AddIcons and answer later requests from their maps.
 */
#include "host/viduv90/services/images.h"

#include <shellapi.h>

#include "base/host_string.h"
#include "host/viduv90/resource_ids.h"
#include "host/viduv90/this_module.h"

namespace host {
namespace {

constexpr int kSmallSize = 16;
constexpr int kLargeSize = 32;

// The kinds whose code is also the id of an icon in this module; GetImageIndex refuses the rest
// without trying to load them.
constexpr int kPicturedKinds[] = {IDI_APPLICATION_OBJECT,
                                  IDI_WINDOW,
                                  IDI_MENU,
                                  IDI_RECORDPANE,
                                  IDI_STRUCTURE,
                                  IDI_FUNCTION,
                                  IDI_LIBRARY,
                                  IDI_USER_OBJECT,
                                  IDI_FORM,
                                  IDI_QUERY,
                                  IDI_REPORT,
                                  IDI_PIPELINE,
                                  IDI_PROJECT,
                                  IDI_LIBRARY_LIST,
                                  IDI_OPEN_LIBRARY,
                                  IDI_WORKSPACE,
                                  IDI_TARGET,
                                  IDI_FOLDER_TARGET};

HIMAGELIST CreateImageList(int size) { return ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, 0, 16); }

IconHandle LoadKindIcon(int kind, int size) {
  return IconHandle(
      static_cast<HICON>(LoadImageA(ThisModule(), MAKEINTRESOURCEA(kind), IMAGE_ICON, size, size, 0)));
}

}  // namespace

SharedImageList::SharedImageList()
    : small_(CreateImageList(kSmallSize)), large_(CreateImageList(kLargeSize)) {}

// The small icon is required and fails the call when null; for a missing large one the small one
// stands in. The index comes from the small list, so each addition must go to both lists to keep
// them in step.
HRESULT SharedImageList::AddIcons(HICON smallIcon, HICON largeIcon, int* index) {
  const int added = smallIcon ? ImageList_AddIcon(small_.get(), smallIcon) : -1;
  if (added < 0) return E_FAIL;
  ImageList_AddIcon(large_.get(), largeIcon ? largeIcon : smallIcon);
  return HandOutValue(added, index);
}

// A bitmap may hold several pictures side by side, which ImageList_AddMasked cuts at the list's
// width. A strip 48 pixels wide, added to a list of 5, becomes pictures 5, 6 and 7, and 5 is
// handed out.
HRESULT SharedImageList::AddBitmap(HBITMAP bitmap, int, int, COLORREF mask, int* firstIndex) {
  const int first = bitmap ? ImageList_AddMasked(small_.get(), bitmap, mask) : -1;
  if (first < 0) return E_FAIL;
  // The large list gets the same pictures, taken back out of the small one as icons, so that it
  // grows by the same count.
  for (int index = first; index < ImageList_GetImageCount(small_.get()); ++index)
    ImageList_AddIcon(large_.get(), IconHandle(ImageList_GetIcon(small_.get(), index, ILD_NORMAL)).get());
  return HandOutValue(first, firstIndex);
}

HRESULT SharedImageList::LookupImage(REFGUID key, int* index) {
  const auto found = std::ranges::find(keys_, key, &std::pair<GUID, int>::first);
  return found == keys_.end() ? E_FAIL : HandOutValue(found->second, index);
}

HRESULT SharedImageList::RegisterImage(REFGUID key, int index) {
  // Removing the former entry first keeps one entry for a key, so the last registration wins.
  std::erase_if(keys_, [&](const auto& registered) { return registered.first == key; });
  return Guarded([&] { keys_.emplace_back(key, index); });
}

HRESULT ObjectTypeImages::GetImageIndex(int kind, int* index) {
  if (const auto known = indexes_.find(kind); known != indexes_.end())
    return HandOutValue(known->second, index);
  if (!std::ranges::count(kPicturedKinds, kind)) return E_FAIL;
  return Guarded([&] {
    Check(
        images_->AddIcons(LoadKindIcon(kind, kSmallSize).get(), LoadKindIcon(kind, kLargeSize).get(), index));
    // Reached only when the icon was added, so a failed load is tried again at the next request.
    indexes_[kind] = *index;
  });
}

HRESULT IconCache::GetImageIndex(IUB_StringObject* module, int icon, int* index) {
  return Guarded([&] {
    const std::string file(UB_StringText(module));
    std::map<int, int>& indexes = indexes_[file];
    if (!indexes.contains(icon)) {
      HICON largeIcon = nullptr;
      HICON smallIcon = nullptr;
      // Both handles stay null when the module or the icon can't be found; AddIcons then refuses
      // the null small icon, and Check leaves before an index is noted.
      ExtractIconExA(file.c_str(), icon, &largeIcon, &smallIcon, 1);
      // The image lists copy the pictures, so the icons need to last only for this call.
      Check(images_->AddIcons(IconHandle(smallIcon).get(), IconHandle(largeIcon).get(), index));
      indexes[icon] = *index;
    }
    return HandOutValue(indexes[icon], index);
  });
}

}  // namespace host
