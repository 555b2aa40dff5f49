/*
 * Shows a workspace, either the open one as the root of a browser or a workspace file in a folder.
 * The open one goes by a display name instead of a path, and the constructor, the way up to the
 * parent and the test for an open workspace all depend on that. In a browser the item hears when a
 * workspace opens or closes and then takes over the location and the label of the new root. The
 * children and the menu are cut down when no workspace is open or the item isn't shown under one.
 */
#include "base/file_kind.h"
#include "base/files.h"
#include "base/messages.h"
#include "base/paths.h"
#include "base/services.h"
#include "base/workspace_targets.h"
#include "items/item_from_url.h"
#include "items/item_images.h"
#include "items/menus/item_menu.h"
#include "items/workspace/listening_item.h"
#include "items/workspace/workspace_categories.h"
#include "items/workspace/workspace_path.h"
#include "resources/picture_ids.h"

namespace {

constexpr UB_ImageKey kWorkspaceImageKey = MakeGuid("8DBFE331-0A08-11D3-80F2-00104BA05ED8");

int WorkspaceImage(IUB_ServiceContainer* services, IUB_Workspace* workspace) {
  // As with targets, the workspace's own image comes first and the registered icon is the
  // fallback.
  const int image =
      FetchValue(Query<IUB_WorkspaceInfo>(workspace), &IUB_WorkspaceInfo::GetImageIndex, kNoImage);
  return image != kNoImage ? image : RegisteredIcons(services, kWorkspaceImageKey, {IDI_WORKSPACE});
}

class CUB_WorkspaceItem final : public ListeningItem {
 public:
  CUB_WorkspaceItem(IUB_ServiceContainer* services, Location location, ItemPlacement placement)
      : ListeningItem(services, std::move(location), IDS_TYPE_WORKSPACES, placement) {
    const auto workspace = GetService<IUB_Workspace>(services);
    SetImage(WorkspaceImage(services, workspace.get()));

    const std::string file = path();
    label_ = ShortLabel();
    // A short label that differs from the path means that a folder was cut off. This has to be
    // settled before the extension is dropped below, or a display name would count as a file in a
    // folder too and lose its children.
    const bool isFileInFolder = label_ != file;
    // In a browser the root is always expandable, since it leads at least to its parents; a
    // detached one needs targets.
    hasChildren_ = !isFileInFolder && (!isDetached() || !TargetsOf(workspace.get()).empty());
    // Turns "sales (C:\work).kww" into the label "sales (C:\work)".
    if (IsDisplayName(file) && HasExtension(file, kWorkspaceExtension)) label_ = WithoutExtension(file);
  }

 private:
  // Judged by the label alone, so the label has to follow the workspace, which
  // `FollowCurrentWorkspace` sees to.
  bool isOpen() const { return !EqualsNoCase(label_, LoadText(IDS_NO_WORKSPACE)); }

  /// A display name is no path, so the way up leads through the workspace's file, or to the computer.
  Location parentLocation() const override {
    if (!IsDisplayName(path())) return ListeningItem::parentLocation();
    // If the open workspace's file is C:\work\sales.kww, the parent is the folder C:\work.
    const std::string file = FetchText(EnvironmentWorkspace(), &IUB_Workspace::GetFileName);
    return Location(kFileService, FolderOf(file));
  }

  void AddChildren(ItemCollection& children) override {
    // Fails for a detached item, and also for one whose browser has closed.
    if (!isListening()) throw ResultError(E_FAIL);
    children.Add(GetParentsItem());
    if (isOpen() && IsShownInWorkspace()) children.Add(UB_CreateTargetsFolderItem(services(), location()));
  }

  void AddActions(ActionCollection& actions) override {
    ItemMenu menu(services(), this, actions);
    // Kept in a local because `IsShownInWorkspace` sends an event to the browsers each time.
    const bool isRoot = isOpen() && IsShownInWorkspace();
    menu.Add({
        {command::kNew},
        {kSeparator},
        {command::kAddTarget, isRoot},
        {command::kOpenWorkspace},
        {kSeparator, isOpen()},
    });
    // These act on the workspace as a whole, so a workspace file lying in a folder doesn't offer
    // them.
    if (isRoot) {
      menu.Add({
          {command::kIncrementalBuild},
          {command::kFullBuild},
          {command::kDeploy},
          {command::kDebug},
          {command::kRun},
          {kSeparator},
          {command::kClose},
          {kSeparator},
      });
    }
    AddSourceControlRows(menu);
    if (isOpen()) menu.Add({{command::kShow, !isDetached()}, {kSeparator}, {command::kProperties}});
  }

  void AddSourceControlRows(ItemMenu& menu) {
    const ItemSourceControl& scc = menu.scc();
    // `IsEdition` throws without an environment and is therefore asked only after `takesCommands`.
    // The last test leaves out workspace files other than the open one.
    if (!scc.takesCommands() || !menu.IsEdition(kEditionWorkspace) ||
        !UB_IsOpenWorkspaceItem(menu.painter(), this))
      return;
    // Get Latest Version and Check Out are not offered here, although their need would admit the
    // workspace.
    menu.Add({
        {command::kCheckIn},
        {command::kRunSccTool, scc.isIdle(), scc.Supports(SccSession::kRunScc)},
        {command::kAddToScc},
        {command::kRefreshStatus},
        {command::kBackupSccCache},
        {kSeparator},
    });
  }

  void OnEvent(Event event, void* b) override {
    // The refusal is tested before `b`, so the user is told of the read-only file even when the
    // sender left no place for an answer. TRUE is written only for a read-only workspace;
    // otherwise the sender's value stands.
    if (event == Event::WorkspaceOpened || event == Event::WorkspaceClosed)
      FollowCurrentWorkspace();
    else if (event == Event::WorkspaceChanged && RefuseReadOnlyWorkspace() && b)
      *static_cast<BOOL*>(b) = TRUE;
  }

  void FollowCurrentWorkspace() {
    // The browser has to change its root first, because the lines below copy from the new root.
    Fire(Event::RerootForItem, static_cast<IUB_Item*>(this));
    // When no browser shows the item, it keeps its old location and label.
    if (const ItemPtr root = FindRoot()) {
      SetLocation(LocationOf(root.get()));
      label_ = LabelOf(root.get());
    }
  }
};

}  // namespace

ItemPtr UB_CreateWorkspaceItem(IUB_ServiceContainer* services, const Location& location,
                               ItemPlacement placement) {
  return Make<CUB_WorkspaceItem>(services, location, placement);
}

// An item made from a URL is always placed in a browser, so it subscribes to events.
HRESULT UB_CreateWorkspaceItem(IUB_ServiceContainer* services, IUB_StringObject* url, REFIID iid,
                               void** item) {
  return CreateItemFromUrl<CUB_WorkspaceItem>(services, url, iid, item, ItemPlacement::InBrowser);
}
