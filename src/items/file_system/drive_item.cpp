#include "api/item_creators.h"
#include "items/file_system/file_system_items.h"
#include "items/file_system/shell_names.h"
#include "items/item_from_url.h"
#include "items/item_images.h"
#include "items/menus/item_menu.h"
#include "resources/picture_ids.h"

namespace {

constexpr UB_ImageKey kDriveImagesKey = MakeGuid("0AFFB1BE-B9EB-11D1-A49D-080009DCA9DB");
constexpr char kDriveTypeProperty[] = "EntryType";

int DriveImage(IUB_ServiceContainer* services, UINT driveType, bool isShare) {
  enum Offset { kFixed, kRemovable, kNetwork, kCdRom };
  const int first = RegisteredIcons(services, kDriveImagesKey,
                                    {IDI_FIXED_DRIVE, IDI_REMOVABLE_DRIVE, IDI_NETWORK_DRIVE, IDI_CD_DRIVE});
  switch (driveType) {
    case DRIVE_FIXED: return ImageAfter(first, kFixed);
    case DRIVE_REMOVABLE: return ImageAfter(first, kRemovable);
    case DRIVE_REMOTE: return ImageAfter(first, kNetwork);
    case DRIVE_CDROM: return ImageAfter(first, kCdRom);
    default: return ImageAfter(first, isShare ? kNetwork : kRemovable);
  }
}

class CUB_DriveItem final : public CUB_BasicItem {
 public:
  CUB_DriveItem(IUB_ServiceContainer* services, Location location)
      : CUB_BasicItem(services, std::move(location)) {
    SetTypeLabel(IDS_TYPE_DRIVE);
    hasChildren_ = true;

    const std::string root = path();
    const bool isShare = root.starts_with("\\\\");
    driveType_ = GetDriveTypeA(root.c_str());
    images_.normal = images_.expanded = DriveImage(services, driveType_, isShare);
    if (isShare) {
      label_ = ShareDisplayName(root).value_or(label_);
      sortText_ = root;
    } else if (!root.empty()) {
      label_ = DriveDisplayName(root).value_or(label_);
      if (const std::size_t letter = FindChar(label_, '('); letter != kNotFound)
        sortText_ = label_.substr(letter);
    }
  }

 private:
  void AddChildren(ItemCollection& children) override {
    children.Add(GetParentsItem());
    AddFolderCategories(children, services(), location());
  }

  void AddActions(ActionCollection& actions) override {
    ItemMenu(services(), this, actions).Add({{command::kShow}});
  }

  std::optional<std::string> TextProperty(std::string_view name) override {
    return EqualsNoCase(name, property::kSortOn) ? sortText_ : CUB_BasicItem::TextProperty(name);
  }

  std::optional<int> IntProperty(std::string_view name) override {
    if (EqualsNoCase(name, kDriveTypeProperty)) return driveType_;
    return CUB_BasicItem::IntProperty(name);
  }

  UINT driveType_;
  std::optional<std::string> sortText_;  ///< Sorts the drives by their letters, not by their names.
};

}  // namespace

ItemPtr CreateDriveItem(IUB_ServiceContainer* services, const Location& location) {
  return Make<CUB_DriveItem>(services, location);
}

HRESULT WINAPI FP_CreateDriveItem(IUB_ServiceContainer* services, IUB_StringObject* url, REFIID iid,
                                  void** item) {
  return CreateItemFromUrl<CUB_DriveItem>(services, url, iid, item);
}
