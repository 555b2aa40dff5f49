#include "items/file_system/file_item.h"

#include "api/item_creators.h"
#include "base/file_kind.h"
#include "base/paths.h"
#include "base/services.h"
#include "base/string_table.h"
#include "items/file_system/file_details.h"
#include "items/file_system/file_system_items.h"
#include "items/menus/item_menu.h"
#include "items/path_lookup.h"
#include "platform/system_services.h"

namespace {

class CUB_FileItem final : public DiskFileItem {
 public:
  CUB_FileItem(IUB_ServiceContainer* services, Location location, std::string_view type, FileDetails details,
               int image, SccMark mark)
      : DiskFileItem(services, std::move(location), type, std::move(details)) {
    label_ = ShortLabel();
    SetImage(image);
    images_.state = mark.stateImage;
    version_ = std::move(mark.version);
  }

 private:
  void AddChildren(ItemCollection& children) override {
    children.Add(GetParentsItem());
    children.Add(UB_CreateFilesFolderItem(services(), location()));
  }

  void AddActions(ActionCollection& actions) override {
    ItemMenu menu(services(), this, actions);
    const bool deployable = MakeCurrent(UB_CollectItems(menu.painter(), this));
    const bool inTarget = MakeCurrent(UB_CollectItems2(menu.painter(), this)) || deployable;
    const bool hasSccRows = inTarget && menu.IsEdition(kEditionWorkspace) && menu.scc().takesCommands();
    const SccStatus status = hasSccRows ? menu.scc().StatusOf(this) : kSccNotControlled;
    const bool controlled = IsControlled(status);

    menu.Add({
        {command::kEditFile, CanEditFile(path().c_str())},
        {command::kRename, true, !controlled},
        {command::kDeleteFile, true, !controlled},
        {kSeparator},
        {command::kBuild, inTarget},
        {command::kDeploy, deployable},
        {kSeparator},
    });
    if (controlled) menu.AddControlledFileRows(status, !(status & kSccOutByUser));
    menu.Add({
        {command::kAddToScc, hasSccRows && !controlled},
        {command::kRefreshStatus, hasSccRows},
        {kSeparator},
        {command::kProperties},
    });
  }

  /// The painter's target commands act on the current target. False for none.
  bool MakeCurrent(const TargetPtr& target) const {
    const auto workspace = GetService<IUB_Workspace>(services());
    if (target && workspace) workspace->SetCurrentTarget(target.get());
    return static_cast<bool>(target);
  }
};

}  // namespace

FileItemFactory::FileItemFactory(IUB_ServiceContainer* services, std::string_view folder)
    : services_(services),
      type_(LoadText(IDS_TYPE_FILE)),
      dates_(std::make_shared<const FileDates>()),
      icons_(services),
      scc_(services),
      showsStatus_(scc_.isPresent() && FolderTargetOf(scc_.painter(), folder)) {}

ItemPtr FileItemFactory::CreateByExtension(Location location, const FolderEntry* listed) {
  const std::string path = location.path();
  if (HasExtension(path, kWorkspaceExtension))
    return UB_CreateWorkspaceItem(services_, location, ItemPlacement::Detached);
  if (HasExtension(path, kTargetExtension))
    return UB_CreateTargetItem(services_, location, ItemPlacement::Detached);
  if (HasExtension(path, kLibraryExtension) || HasExtension(path, kRuntimeLibraryExtension))
    return UB_CreateLibraryRootItem(services_, location);
  return CreatePlainFile(std::move(location), listed);
}

ItemPtr FileItemFactory::CreatePlainFile(Location location, const FolderEntry* listed) {
  const std::string path = location.path();
  const int image = icons_.ImageOf(path);
  SccMark mark = showsStatus_ ? scc_.MarkOf(SccFileName{path}) : SccMark();
  return Make<CUB_FileItem>(services_, std::move(location), type_,
                            listed ? DetailsOf(*listed, dates_) : ReadFileDetails(path), image,
                            std::move(mark));
}

ItemPtr UB_CreateFileItem(IUB_ServiceContainer* services, const Location& location) {
  return FileItemFactory(services, FolderOf(location.path())).CreatePlainFile(location);
}

ItemPtr CreateDetachedFileItem(IUB_ServiceContainer* services, const Location& location) {
  return FileItemFactory(services, FolderOf(location.path())).CreateByExtension(location);
}
