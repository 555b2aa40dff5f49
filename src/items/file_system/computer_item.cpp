#include "api/item_creators.h"
#include "base/string_table.h"
#include "items/category_item.h"
#include "items/file_system/file_system_items.h"
#include "items/file_system/shell_names.h"
#include "items/item_from_url.h"
#include "items/item_images.h"
#include "items/menus/item_menu.h"
#include "resources/picture_ids.h"

namespace {

constexpr UB_ImageKey kComputerImageKey = MakeGuid("0AFFB1BD-B9EB-11D1-A49D-080009DCA9DB");

class CUB_DrivesFolderItem final : public CategoryItem {
 public:
  CUB_DrivesFolderItem(IUB_ServiceContainer* services, Location location)
      : CategoryItem(services, std::move(location), IDS_TYPE_DRIVES) {
    hasChildren_ = true;
  }

 private:
  void AddChildren(ItemCollection& children) override {
    const std::vector<std::string> roots = DriveRoots();
    if (roots.empty()) throw ResultError(E_FAIL);
    for (const std::string& root : roots) children.Add(CreateDriveItem(services(), LocationWithPath(root)));
  }
};

ItemPtr UB_CreateDrivesFolderItem(IUB_ServiceContainer* services, const Location& location) {
  return Make<CUB_DrivesFolderItem>(services, location);
}

class CUB_ComputerItem final : public CUB_BasicItem {
 public:
  CUB_ComputerItem(IUB_ServiceContainer* services, Location location)
      : CUB_BasicItem(services, std::move(location)) {
    SetTypeLabel(IDS_TYPE_COMPUTER);
    label_ = ComputerDisplayName().value_or(LoadText(IDS_MY_COMPUTER));
    images_.normal = images_.expanded = RegisteredIcons(services, kComputerImageKey, {IDI_COMPUTER});
    hasChildren_ = true;
  }

 private:
  void AddChildren(ItemCollection& children) override {
    children.Add(UB_CreateDrivesFolderItem(services(), location()));
  }

  void AddActions(ActionCollection& actions) override {
    ItemMenu(services(), this, actions).Add({{command::kShow}});
  }
};

}  // namespace

ItemPtr CreateComputerItem(IUB_ServiceContainer* services, const Location& location) {
  return Make<CUB_ComputerItem>(services, location);
}

HRESULT WINAPI KL_CreateComputerItem(IUB_ServiceContainer* services, IUB_StringObject* url, REFIID iid,
                                     void** item) {
  return CreateItemFromUrl<CUB_ComputerItem>(services, url, iid, item);
}
