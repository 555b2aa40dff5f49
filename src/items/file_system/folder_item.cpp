#include "api/item_creators.h"
#include "base/paths.h"
#include "items/category_item.h"
#include "items/file_system/file_details.h"
#include "items/file_system/file_system_items.h"
#include "items/file_system/folder_listing.h"
#include "items/item_environment.h"
#include "items/item_from_url.h"
#include "items/item_images.h"
#include "items/libraries/library_items.h"
#include "items/menus/item_menu.h"
#include "items/workspace/workspace_categories.h"
#include "resources/picture_ids.h"

namespace {

constexpr UB_ImageKey kFolderImagesKey = MakeGuid("21069223-B9E2-11D1-A49D-080009DCA9DB");

class CUB_FolderItem final : public CUB_BasicItem {
 public:
  CUB_FolderItem(IUB_ServiceContainer* services, const Location& location)
      : CUB_FolderItem(services, location, ReadFileDetails(location.path())) {}

  CUB_FolderItem(IUB_ServiceContainer* services, Location location, FileDetails details)
      : CUB_BasicItem(services, std::move(location)) {
    SetTypeLabel(IDS_TYPE_FOLDERS);
    hasChildren_ = true;

    if (const std::string folder = path(); !folder.empty()) label_ = FileNameOf(folder);
    if (!details.modificationDate.empty()) modificationDate_ = std::move(details.modificationDate);
    attributes_ = std::move(details.attributes);

    images_.normal = RegisteredIcons(services, kFolderImagesKey, {IDI_FOLDER, IDI_FOLDER_OPEN});
    images_.expanded = ImageAfter(images_.normal, 1);
  }

 private:
  void AddChildren(ItemCollection& children) override {
    children.Add(GetParentsItem());
    AddFolderCategories(children, services(), location());
  }

  void AddActions(ActionCollection& actions) override {
    ItemMenu menu(services(), this, actions);
    const bool inTarget = IsWorkspaceEdition() && FindFolderTarget(menu.painter(), this);
    const bool deployable = inTarget && UB_CollectItems(menu.painter(), this);
    menu.Add({
        {command::kNew, inTarget},
        {command::kNewFolder},
        {command::kRename},
        {command::kDelete},
        {kSeparator},
        {command::kImportFiles, inTarget},
        {command::kImportFolder, inTarget},
        {kSeparator},
        {command::kBuild, deployable},
        {command::kDeploy, deployable},
        {kSeparator},
        {command::kShow},
        {kSeparator},
        {command::kProperties},
    });
  }
};

class CUB_FoldersFolderItem final : public CategoryItem {
 public:
  CUB_FoldersFolderItem(IUB_ServiceContainer* services, Location location)
      : CategoryItem(services, std::move(location), IDS_TYPE_FOLDERS) {}

 private:
  bool MayHaveChildren() override { return HasLibrariesOrSubfolders(path()); }
};

}  // namespace

void AddFolderCategories(ItemCollection& children, IUB_ServiceContainer* services, const Location& location) {
  children.Add(UB_CreateFoldersFolderItem(services, location));
  if (IsWorkspaceEdition()) {
    children.Add(UB_CreateWorkspacesFolderItem(services, location));
    children.Add(UB_CreateTargetsFolderItem(services, location));
  }
  children.Add(UB_CreateFilesFolderItem(services, location));
  children.Add(UB_CreateLibrariesFolderItem(services, location));
}

ItemPtr CreateFolderItem(IUB_ServiceContainer* services, const Location& location) {
  return Make<CUB_FolderItem>(services, location);
}

ItemPtr CreateFolderItem(IUB_ServiceContainer* services, const Location& location, const FolderEntry& entry) {
  return Make<CUB_FolderItem>(services, location, DetailsOf(entry));
}

ItemPtr UB_CreateFoldersFolderItem(IUB_ServiceContainer* services, const Location& location) {
  return Make<CUB_FoldersFolderItem>(services, location);
}

HRESULT WINAPI FP_CreateFolderItem(IUB_ServiceContainer* services, IUB_StringObject* url, REFIID iid,
                                   void** item) {
  return CreateItemFromUrl<CUB_FolderItem>(services, url, iid, item);
}
