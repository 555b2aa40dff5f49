#include "items/file_system/file_item.h"

#include "api/item_creators.h"
#include "base/file_kind.h"
#include "base/paths.h"
#include "base/services.h"
#include "items/file_system/file_details.h"
#include "items/file_system/file_system_items.h"
#include "items/menus/item_menu.h"
#include "items/path_lookup.h"
#include "platform/system_services.h"

namespace {

class CUB_FileItem final : public DiskFileItem {
 public:
  CUB_FileItem(IUB_ServiceContainer* services, Location location, FileDetails details, int image,
               SccMark mark)
      : DiskFileItem(services, std::move(location), IDS_TYPE_FILE, std::move(details)) {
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
      icons_(services),
      scc_(services),
      showsStatus_(scc_.isPresent() && FolderTargetOf(scc_.painter(), folder)) {}

ItemPtr FileItemFactory::CreateByExtension(const Location& location, const FolderEntry* listed) {
  const std::string path = location.path();
  if (HasExtension(path, kWorkspaceExtension))
    return UB_CreateWorkspaceItem(services_, location, ItemPlacement::Detached);
  if (HasExtension(path, kTargetExtension))
    return UB_CreateTargetItem(services_, location, ItemPlacement::Detached);
  if (HasExtension(path, kLibraryExtension) || HasExtension(path, kRuntimeLibraryExtension))
    return UB_CreateLibraryRootItem(services_, location);
  return CreatePlainFile(location, listed);
}

ItemPtr FileItemFactory::CreatePlainFile(const Location& location, const FolderEntry* listed) {
  const std::string path = location.path();
  return Make<CUB_FileItem>(services_, location, listed ? DetailsOf(*listed) : ReadFileDetails(path),
                            icons_.ImageOf(path), showsStatus_ ? scc_.MarkOf(SccFileName{path}) : SccMark());
}

ItemPtr UB_CreateFileItem(IUB_ServiceContainer* services, const Location& location) {
  return FileItemFactory(services, FolderOf(location.path())).CreatePlainFile(location);
}

ItemPtr CreateDetachedFileItem(IUB_ServiceContainer* services, const Location& location) {
  return FileItemFactory(services, FolderOf(location.path())).CreateByExtension(location);
}
