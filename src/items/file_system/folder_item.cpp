#include "api/item_creators.h"
#include "base/paths.h"
#include "base/string_table.h"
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
      : CUB_FolderItem(services, location, ReadFileDetails(location.path()), FolderImages(services)) {
    SetTypeLabel(IDS_TYPE_FOLDERS);
    if (const std::string folder = path(); !folder.empty()) label_ = FileNameOf(folder);
  }

  /// A subfolder that a listing found, at a location that has the type already.
  CUB_FolderItem(IUB_ServiceContainer* services, Location location, std::string_view type,
                 std::string_view name, FileDetails details, int image)
      : CUB_FolderItem(services, std::move(location), std::move(details), image) {
    SetTypeText(type);
    label_ = name;
  }

  /// The first image of the folder's pair, closed and open.
  static int FolderImages(IUB_ServiceContainer* services) {
    return RegisteredIcons(services, kFolderImagesKey, {IDI_FOLDER, IDI_FOLDER_OPEN});
  }

 private:
  CUB_FolderItem(IUB_ServiceContainer* services, Location location, FileDetails details, int image)
      : CUB_BasicItem(services, std::move(location)), modified_(std::move(details.modified)) {
    hasChildren_ = true;
    attributes_ = std::move(details.attributes);
    images_.normal = image;
    images_.expanded = ImageAfter(image, 1);
  }

  /// A folder whose time cannot be had shows no date at all, where a file shows an empty one.
  std::optional<std::string> TextProperty(std::string_view name) override {
    if (EqualsNoCase(name, property::kModificationDate)) {
      std::string date = modified_.Text();
      return date.empty() ? std::nullopt : std::optional(std::move(date));
    }
    return CUB_BasicItem::TextProperty(name);
  }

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

  FileDate modified_;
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

FolderItemFactory::FolderItemFactory(IUB_ServiceContainer* services, const Location& parent,
                                     std::shared_ptr<const FileDates> dates)
    : services_(services),
      type_(LoadText(IDS_TYPE_FOLDERS)),
      typed_(parent.With(part::kType, type_)),
      image_(CUB_FolderItem::FolderImages(services)),
      dates_(std::move(dates)) {}

ItemPtr FolderItemFactory::Create(std::string_view path, const FolderEntry& entry) const {
  return Make<CUB_FolderItem>(services_, typed_.With(part::kPath, path), type_, entry.name,
                              DetailsOf(entry, dates_), image_);
}

ItemPtr UB_CreateFoldersFolderItem(IUB_ServiceContainer* services, const Location& location) {
  return Make<CUB_FoldersFolderItem>(services, location);
}

HRESULT WINAPI FP_CreateFolderItem(IUB_ServiceContainer* services, IUB_StringObject* url, REFIID iid,
                                   void** item) {
  return CreateItemFromUrl<CUB_FolderItem>(services, url, iid, item);
}
