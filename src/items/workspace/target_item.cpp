/*
 * Shows a target of the workspace, with its image, its source-control mark, its children and its
 * context menu. Much depends on where the item stands: a detached one has no notifier, so the
 * questions to the browsers come back negative and the workspace parts drop out. The children and
 * the menu are worked out anew on each request, since the root of the browser can change. Opening
 * the menu also makes the target the current one.
 */
#include "base/file_kind.h"
#include "base/paths.h"
#include "base/services.h"
#include "base/workspace_targets.h"
#include "items/file_system/file_system_items.h"
#include "items/item_images.h"
#include "items/libraries/library_items.h"
#include "items/menus/item_menu.h"
#include "items/workspace/listening_item.h"
#include "resources/picture_ids.h"

namespace {

constexpr UB_ImageKey kTargetImageKey = MakeGuid("E1A3BB31-0E0A-11D3-80F5-00104BA05ED8");

int TargetImage(IUB_ServiceContainer* services, const TargetPtr& target) {
  // A target that supplies its own image wins over the registered icon.
  const int image = FetchValue(Query<IUB_TargetInfo>(target), &IUB_TargetInfo::GetImageIndex, kNoImage);
  return image != kNoImage ? image : RegisteredIcons(services, kTargetImageKey, {IDI_TARGET});
}

void AddTargetCommands(ItemMenu& menu, const TargetPtr& target) {
  // Targets that answer to `IUB_Target` are built from libraries; the others hold folders and
  // files. One without `IUB_Target` but with `IUB_TargetLibraryList` is offered New Folder, both
  // imports and Debug, but neither Search nor Migrate.
  const bool hasLibraries = static_cast<bool>(Query<IUB_Target>(target));
  menu.Add({
      {command::kNewFolder, !hasLibraries},
      {kSeparator},
      {command::kImportFiles, !hasLibraries},
      {command::kImportFolder, !hasLibraries},
      {kSeparator},
      {command::kSearchTarget, hasLibraries},
      {command::kIncrementalBuild},
      {command::kFullBuild},
      {command::kMigrate, hasLibraries},
      {command::kDeploy},
      {command::kDebug, hasLibraries || Query<IUB_TargetLibraryList>(target)},
      {command::kRun},
      {kSeparator},
      {command::kRemoveTarget},
      {kSeparator},
  });
}

// The caller has already checked that source control applies. The status then only enables or
// disables the comparison and the history, which stay visible so that the menu keeps its shape.
void AddSourceControlRows(ItemMenu& menu, SccStatus status) {
  menu.AddControlledContainerRows();
  menu.Add({
      {command::kShowDifferences, true, IsControlled(status)},
      {command::kShowHistory, true, IsControlled(status)},
      {command::kSccProperties, true, menu.scc().Supports(SccSession::kProperties)},
      {command::kRefreshStatus},
  });
}

class CUB_TargetItem final : public ListeningItem {
 public:
  CUB_TargetItem(IUB_ServiceContainer* services, Location location, ItemPlacement placement)
      : ListeningItem(services, std::move(location), IDS_TYPE_TARGETS, placement) {
    // Set without asking, as `AddChildren` adds at least the way to the parents.
    hasChildren_ = true;
    // In a browser the whole path tells apart targets of the same name in different folders.
    label_ = isDetached() ? ShortLabel() : path();

    const TargetPtr target = FindTarget(GetService<IUB_Workspace>(services).get(), path());
    SetImage(TargetImage(services, target));
    // A file that isn't a target of the workspace keeps its default state image and version.
    if (target) {
      SccMark mark = ItemSourceControl(services).MarkOf(this);
      images_.state = mark.stateImage;
      version_ = std::move(mark.version);
    }
  }

 private:
  void AddChildren(ItemCollection& children) override {
    children.Add(GetParentsItem());
    // Either answer will do: the root is the workspace, or some browser has a target as its root.
    // Otherwise the parents stay the only child.
    if (!IsShownInWorkspace() && !IsAnyBrowserRootedAtTarget()) return;
    // The extension picks the first category, folders or libraries; the files follow in both
    // cases.
    children.Add(HasExtension(path(), kTargetExtension)
                     ? UB_CreateFoldersFolderItem(services(), location())
                     : UB_CreateLibrariesFolderItem(services(), location()));
    children.Add(UB_CreateFilesFolderItem(services(), location()));
  }

  void AddActions(ActionCollection& actions) override {
    // The painter's target commands act on the current target.
    const auto workspace = GetService<IUB_Workspace>(services());
    // A detached item gets no target here, so opening its menu leaves the current target alone.
    const TargetPtr target = isDetached() ? nullptr : FindTarget(workspace.get(), path());
    // Has to happen before the menu is filled, and it outlasts the menu.
    if (target) workspace->SetCurrentTarget(target.get());

    ItemMenu menu(services(), this, actions);
    // Only a detached item, shown as a plain file, can be deleted from here.
    menu.Add({{command::kDeleteFile, isDetached()}, {kSeparator}, {command::kNew}});
    if (IsShownInWorkspace()) AddTargetCommands(menu, target);
    // The order matters: `IsEdition` throws without an environment, so it is asked only when
    // source control takes commands, and the status is fetched only once all three tests have
    // passed.
    if (menu.scc().takesCommands() && menu.IsEdition(kEditionWorkspace) &&
        UB_IsOpenWorkspaceTargetItem(menu.painter(), this))
      AddSourceControlRows(menu, menu.scc().StatusOf(this));
    menu.Add({{kSeparator}, {command::kShow, !isDetached()}, {kSeparator}, {command::kProperties}});
  }

  bool IsAnyBrowserRootedAtTarget() const {
    BOOL answer = FALSE;
    // With no notifier or no answer the result stays FALSE.
    Fire(Event::IsRootedAtTarget, &answer);
    return answer;
  }
};

}  // namespace

ItemPtr UB_CreateTargetItem(IUB_ServiceContainer* services, const Location& location,
                            ItemPlacement placement) {
  return Make<CUB_TargetItem>(services, location, placement);
}
