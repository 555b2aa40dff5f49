/*
 * Makes the item that leads from an entry in a browser up to its parent. Its one child is created
 * from the item's own location when it is expanded.
 */
#include "api/item_creators.h"
#include "base/services.h"
#include "framework/provider.h"
#include "items/category_item.h"
#include "items/item_from_url.h"
#include "resources/shared_ids.h"

namespace {

class CUB_ParentExpansions final : public CategoryItem {
 public:
  CUB_ParentExpansions(IUB_ServiceContainer* services, Location location)
      : CategoryItem(services, std::move(location), IDS_TYPE_PARENTS) {
    // Only the label loses the mark; the type in the location keeps it, and providers.cpp looks
    // for it there.
    if (label_.starts_with(kUpwardMark)) label_.erase(0, 1);
  }

 private:
  void AddChildren(ItemCollection& children) override {
    // Without a provider manager the item just stays empty, whereas a URL that yields no item is
    // an error.
    if (!GetService<IUB_ProviderManager>(services())) return;
    const ItemPtr parent = CreateItemAt(services(), location().Url());
    if (!parent) throw ResultError(E_FAIL);
    children.Add(parent);
  }
};

}  // namespace

HRESULT WINAPI KL_CreateParentExpansions(IUB_ServiceContainer* services, IUB_StringObject* url, REFIID iid,
                                         void** item) {
  return CreateItemFromUrl<CUB_ParentExpansions>(services, url, iid, item);
}
