#include "painter/commands/workspace_editing.h"

#include "api/item_lookup.h"
#include "base/files.h"
#include "base/host_string.h"
#include "base/messages.h"
#include "base/scope_guards.h"
#include "base/services.h"
#include "framework/item_kinds.h"
#include "library/operations/library_commands.h"
#include "painter/commands/painter_checks.h"
#include "painter/environment_scope.h"
#include "painter/pane/selection.h"
#include "painter/pane/target_choice.h"
#include "painter/pane_registry.h"
#include "platform/painter_windows.h"
#include "resources/items/item_ids.h"
#include "resources/library/library_ids.h"
#include "resources/painter/library_command_ids.h"
#include "resources/shared_ids.h"

namespace {

/// The environment's commands that the painter posts to its frame.
constexpr WPARAM kNewWithoutWorkspace = 112;
constexpr WPARAM kCloseWorkspace = 114;
constexpr WPARAM kNew = 1108;

/// Tells the environment's New command what it was started from.
constexpr char kNewSelectionKey[] = "NewSelection";
constexpr char kFromWorkspace[] = "1";
constexpr char kFromTarget[] = "2";
constexpr char kFromOther[] = "3";

/// Which painters count for `sys_TargetHasOpenPainters`: those of objects.
constexpr UINT kObjectPainters = 1085;

bool IsNoWorkspacePlaceholder(IUB_Item* item) {
  const auto label = item ? UB_GetProperty(item, property::kLabel) : std::nullopt;
  return label && EqualsNoCase(*label, LoadText(IDS_NO_WORKSPACE));
}

void Tell(const CUB_View& pane, IUB_Environment* environment, UINT captionId, UINT textId) {
  ShowMessage(environment, pane.state().painterWindow, LoadText(captionId), kWarning, textId);
}

/// True, after telling the user, when the workspace file cannot be changed.
bool IsWorkspaceReadOnly(const CUB_View& pane) {
  const auto workspace = GetService<IUB_Workspace>(sys_GetEnvironment()->services);
  if (!workspace) return false;
  const std::string file = FetchText(workspace, &IUB_Workspace::GetFileName);
  if (!IsReadOnly(file)) return false;
  ShowMessage(pane.state().environment, pane.state().painterWindow, LoadText(IDS_LIBRARY), kWarning,
              IDS_WORKSPACE_IS_READ_ONLY, file);
  return true;
}

/// The panes that showed what was removed go to its parent, as they go to the parent of a folder that went.
void ShowParentOfRemoved(const CUB_View& pane, const std::string& removed, const ItemPtr& parent) {
  const PaneRegistry& panes = pane.painter().panes();
  if (const CUB_View* tree = panes.current(PaneKind::Tree); tree && !View_GetFirstSelected(*tree))
    View_NavigateTo(*tree, UrlOf(parent.get()));
  if (const CUB_View* list = panes.current(PaneKind::List);
      list && EqualsNoCase(UrlOf(list->root().get()), removed))
    list->browser()->SetRoot(parent.get());
}

}  // namespace

void View_New(CUB_View& pane) {
  const ItemPtr first = View_GetFirstSelected(pane);
  if (IsNoWorkspacePlaceholder(first.get())) {
    PostMessageA(sys_GetEnvironment()->frameWindow, WM_COMMAND, kNewWithoutWorkspace, 0);
    return;
  }
  const auto workspace = GetService<IUB_Environment>(View_GetWorkspace(pane).get());
  if (!workspace) return;
  const char* startedFrom = kFromOther;
  if (first && UB_IsWorkspaceItem(first.get()))
    startedFrom = kFromWorkspace;
  else if (first && UB_IsWorkspaceTargetItem(pane.services(), first.get()))
    startedFrom = kFromTarget;
  sys_ProfileSetString(workspace.get(), LoadText(IDS_SECTION_KW).c_str(), kNewSelectionKey, startedFrom);
  PostMessageA(workspace->frameWindow, WM_COMMAND, kNew, 0);
}

void View_RemoveTarget(CUB_View& pane) {
  if (IsWorkspaceReadOnly(pane)) return;
  const ItemPtr item = View_GetFirstSelected(pane);
  if (!item || !UB_IsTargetItem(item.get())) return;
  const auto workspace = View_CurrentWorkspace(pane);
  const TargetPtr target = FindTarget(workspace.get(), UB_GetItemPath(item.get()));
  if (!target) return;
  // Without its record the target's painters cannot be asked, so it stays.
  const auto environment =
      GetService<IUB_Environment>(Fetch(target, &IUB_WorkspaceTarget::GetContainer).get());
  if (!environment) return;
  const auto isTargets = [&](HWND painter) { return View_PainterEnvironment(painter) == environment.get(); };
  if (std::ranges::any_of(View_PainterWindows(*environment, PainterWalk::AllUnowned), isTargets)) {
    Tell(pane, environment.get(), IDS_LIBRARY, IDS_TARGET_PAINTERS_OPEN);
    return;
  }
  const ItemPtr parent = View_ParentOf(pane, item.get());
  const std::string removed = UrlOf(item.get());
  if (FAILED(workspace->RemoveTarget(target.get())) || !parent) return;
  ShowParentOfRemoved(pane, removed, parent);
}

void View_Rename(CUB_View& pane) {
  const ItemPtr item = View_GetFirstSelected(pane);
  if (item && (UB_IsFileItem(item.get()) || UB_IsFolderItem(item.get())))
    pane.browser()->EditItemLabel(item.get());
}

void View_CloseWorkspace(CUB_View&) {
  PostMessageA(sys_GetEnvironment()->frameWindow, WM_COMMAND, kCloseWorkspace, 0);
}

void View_RemoveLibrary(CUB_View& pane) {
  const WaitCursor wait;
  const std::vector<ItemPtr> selection = View_SelectedItems(pane);
  if (selection.empty() || !UB_IsLibraryItem(selection.front().get())) return;
  IUB_Item* library = selection.front().get();
  const UtilEntryPtr record = View_RefreshItemChain(pane, library);
  const UtilEntry* parent = record ? record->libraryRecord : nullptr;
  if (!parent || TextOf(parent->path).empty()) return;
  const auto workspace = View_CurrentWorkspace(pane);
  if (!workspace) return;
  const TargetPtr target = FindTarget(workspace.get(), TextOf(parent->path));
  if (!target) {
    Tell(pane, pane.state().environment, IDS_REMOVE_LIBRARY_ERROR, IDS_REMOVE_ONLY_FROM_SYSTEM_TREE);
    return;
  }
  IUB_Environment* environment = UB_QueryHostObject(target.get());
  if (!environment) {
    Tell(pane, pane.state().environment, IDS_LIBRARY, IDS_WORKSPACE_REQUIRED);
    return;
  }
  const EnvironmentScope inTarget(pane.painter(), *environment);
  View_RemoveLibraryFromTarget(pane, library);
}

void View_RemoveLibraryFromTarget(CUB_View& pane, IUB_Item* library) {
  if (!pane.isActive()) return;
  IUB_Environment* environment = pane.state().environment;
  if (!environment || !environment->runtime) {
    Tell(pane, environment, IDS_LIBRARY, IDS_WORKSPACE_REQUIRED);
    return;
  }
  if (sys_TargetHasOpenPainters(environment, kObjectPainters, 0, 0)) {
    Tell(pane, environment, IDS_REMOVE_LIBRARY_ERROR, IDS_TARGET_OBJECT_PAINTERS_OPEN);
    return;
  }
  Lib_RemoveLibrary(pane.state(), UB_GetItemPath(library));
}
