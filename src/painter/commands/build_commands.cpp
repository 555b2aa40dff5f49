/*
 * Sends the build, run and debug commands to whatever the selection stands for. For building,
 * running and debugging, the first selected item decides between workspace and target, and an item
 * of another kind does nothing; `View_BuildFiles` instead passes on all selected paths. Pointers
 * to member functions carry the operation, so incremental and full builds share one path, as do
 * run and debug.
 */
#include "painter/commands/build_commands.h"

#include "framework/item_kinds.h"
#include "painter/commands/painter_checks.h"
#include "painter/pane/selection.h"
#include "painter/pane/target_choice.h"
#include "platform/development_services.h"

namespace {

using WorkspaceOperation = HRESULT (WINAPI IUB_Workspace::*)();
using TargetOperation = HRESULT (WINAPI IUB_WorkspaceTarget::*)();

/// The environment's own commands that run and debug the workspace.
constexpr WPARAM kRunWorkspace = 1024;
constexpr WPARAM kDebugWorkspace = 1026;

/// The target of the workspace that the item stands for, made the current one; empty when there is none.
TargetPtr CurrentTargetOf(const CUB_View& pane, IUB_Item* item) {
  // The target is searched for by the item's path and becomes current before it is returned, so
  // callers can start their operation on it at once. If none matches, the current target stays as
  // it was.
  const auto workspace = View_CurrentWorkspace(pane);
  const TargetPtr target = FindTarget(workspace.get(), UB_GetItemPath(item));
  if (target) workspace->SetCurrentTarget(target.get());
  return target;
}

void Build(CUB_View& pane, bool full, WorkspaceOperation ofWorkspace, TargetOperation ofTarget) {
  IUB_Environment& inEffect = *pane.state().environment;
  // Comes before any look at the selection, so these editions build even when nothing is selected.
  if (inEffect.IsEdition(kEditionReportsOrForms)) {
    dev_BuildTarget(&inEffect, full, FALSE);
    return;
  }
  const ItemPtr item = View_GetFirstSelected(pane);
  if (!item) return;
  if (UB_IsWorkspaceItem(item.get())) {
    // A true result means the rebuild must not start.
    if (View_CheckNoPainterForRebuild(pane)) return;
    if (const auto workspace = View_CurrentWorkspace(pane)) (workspace.get()->*ofWorkspace)();
  } else if (UB_IsTargetItem(item.get())) {
    if (const TargetPtr target = CurrentTargetOf(pane, item.get())) {
      // A named variable, so that the mark lasts until the target's build call returns; a
      // temporary would be gone before the call.
      const auto building = pane.MarkBuilding();
      (target.get()->*ofTarget)();
    }
  }
}

void RunOrDebug(CUB_View& pane, WPARAM workspaceCommand, TargetOperation ofTarget) {
  const ItemPtr item = View_GetFirstSelected(pane);
  if (!item) return;
  if (UB_IsWorkspaceItem(item.get()))
    SendMessageA(pane.painter().environment().frameWindow, WM_COMMAND, workspaceCommand, 0);
  else if (UB_IsTargetItem(item.get()))
    if (const TargetPtr target = CurrentTargetOf(pane, item.get())) (target.get()->*ofTarget)();
}

// Does nothing when the target lacks the interface or the selection yields no paths, so
// `View_BuildFiles` can try both interfaces in turn.
template <class Interface>
void HandOverSelection(const CUB_View& pane, const UB_InterfacePtr<Interface>& to,
                       HRESULT (WINAPI Interface::*operation)(IEnumUnknown*)) {
  if (!to) return;
  if (const auto paths = View_SelectedPaths(pane)) (to.get()->*operation)(paths.get());
}

}  // namespace

void View_IncrementalBuild(CUB_View& pane) {
  Build(pane, false, &IUB_Workspace::IncrementalBuild, &IUB_WorkspaceTarget::IncrementalBuild);
}

void View_FullBuild(CUB_View& pane) {
  Build(pane, true, &IUB_Workspace::FullBuild, &IUB_WorkspaceTarget::FullBuild);
}

void View_BuildFiles(CUB_View& pane) {
  const TargetPtr target = Fetch(View_CurrentWorkspace(pane), &IUB_Workspace::GetDefaultTarget);
  if (!target) return;
  HandOverSelection(pane, Query<IUB_TargetLibraryList>(target), &IUB_TargetLibraryList::Build);
  HandOverSelection(pane, Query<IUB_TargetObjects>(target), &IUB_TargetObjects::Build);
}

void View_Run(CUB_View& pane) { RunOrDebug(pane, kRunWorkspace, &IUB_WorkspaceTarget::Run); }
void View_Debug(CUB_View& pane) { RunOrDebug(pane, kDebugWorkspace, &IUB_WorkspaceTarget::Debug); }
