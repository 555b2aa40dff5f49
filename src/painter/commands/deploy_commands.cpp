/*
 * Deploys the first selected item and runs selected windows and Recordpanes. View_Deploy picks one
 * path by the item's type, and a path that goes by a target or workspace first checks for open
 * painters where it has an environment to check. Projects and runs are not carried out here: a
 * request is built from the environment's pool and handed to sys_OpenPainter. View_RunPreview
 * settles on one environment before its loop and uses it for every entry.
 */
#include "painter/commands/deploy_commands.h"

#include "base/messages.h"
#include "base/pool.h"
#include "framework/item_kinds.h"
#include "painter/commands/open_entry.h"
#include "painter/commands/painter_checks.h"
#include "painter/pane/selection.h"
#include "painter/pane/target_choice.h"
#include "platform/painter_windows.h"
#include "resources/painter/library_command_ids.h"
#include "resources/shared_ids.h"

namespace {

/// The painter that deploys a project.
constexpr UINT kDeployPainter = 1076;
// RunEntry uses these codes twice, as the painter to open and as the request's own code.
constexpr std::uint16_t kRunWindow = 1050;
constexpr std::uint16_t kRunRecordpane = 1060;

void DeployWorkspace(const CUB_View& pane) {
  const auto workspace = View_CurrentWorkspace(pane);
  // The check returns true when it finds an open painter, so a true result means do not deploy.
  if (workspace && !View_CheckNoPainterOpen(pane)) workspace->Deploy();
}

void DeployProject(const CUB_View& pane, IUB_Item* project) {
  IUB_Environment* environment = sys_GetEnvironment();
  if (View_CurrentWorkspace(pane)) {
    // Cancelling ends the command, whereas a choice without an environment goes on with the one
    // from sys_GetEnvironment.
    const ChosenTarget choice = View_ChooseTarget(pane, project, LoadText(IDS_SEARCH_TITLE));
    if (choice.cancelled) return;
    if (choice.environment) {
      environment = choice.environment;
      if (View_CheckNoTargetPainterOpen(pane, *environment)) return;
    }
  }
  PainterOpenRequest* request =
      BuildOpenRequest(environment->pool, LabelOf(project), UB_GetItemPath(project), OpenMode::Run, {});
  if (!request) return;
  // The flag must be set before the painter opens and cleared after it returns; a return placed
  // between the two calls would leave the environment marked as building.
  sys_SetBuildInProgress(environment, TRUE);
  sys_OpenPainter(environment, kDeployPainter, 0, request);
  sys_SetBuildInProgress(environment, FALSE);
}

void DeployTarget(const CUB_View& pane, IUB_Item* item) {
  const auto workspace = View_CurrentWorkspace(pane);
  const TargetPtr target = FindTarget(workspace.get(), UB_GetItemPath(item));
  if (!target) return;
  const auto services = Fetch(target, &IUB_WorkspaceTarget::GetContainer);
  // The painter check needs the target's own environment; a target that offers none is deployed
  // without it.
  if (const auto environment = GetService<IUB_Environment>(services.get()))
    if (View_CheckNoTargetPainterOpen(pane, *environment)) return;
  // The target is made current before it deploys, and stays current afterwards.
  workspace->SetCurrentTarget(target.get());
  target->Deploy();
}

// Does nothing when the default target has no library list or the selection yields no paths.
void DeployFiles(const CUB_View& pane) {
  const TargetPtr target = Fetch(View_CurrentWorkspace(pane), &IUB_Workspace::GetDefaultTarget);
  const auto libraries = Query<IUB_TargetLibraryList>(target);
  if (!libraries) return;
  if (const auto paths = View_SelectedPaths(pane)) libraries->Deploy(paths.get());
}

/// The record that Run/Preview runs in: that of the target that holds the first entry in the editions with
/// workspaces. Null, after telling the user, when there is none.
IUB_Environment* RunPreviewEnvironment(const CUB_View& pane) {
  // Kept apart from `environment`, which becomes null when no target is found, while the message
  // still needs a frame window and services.
  IUB_Environment* inEffect = pane.state().environment;
  IUB_Environment* environment = inEffect;
  if (environment->IsEdition(kEditionWorkspace) && View_CurrentWorkspace(pane)) {
    if (const ItemPtr first = View_GetFirstSelected(pane)) {
      environment = View_SelectTarget(pane, first.get(), LoadText(IDS_RUN_PREVIEW_TITLE));
      if (!environment) {
        Search_NotInListMessage(inEffect->frameWindow, LabelOf(first.get()), inEffect->services);
        return nullptr;
      }
    }
  }
  if (!environment->runtime) {
    ShowMessage(inEffect, pane.state().painterWindow, LoadText(IDS_LIBRARY), kWarning,
                IDS_WORKSPACE_REQUIRED);
    return nullptr;
  }
  return environment;
}

void RunEntry(const CUB_View& pane, IUB_Environment& environment, IUB_Item* item) {
  const std::uint16_t code = UB_IsWindowItem(item)       ? kRunWindow
                             : UB_IsRecordpaneItem(item) ? kRunRecordpane
                                                         : 0;
  // Code 0 marks an item that is neither a window nor a Recordpane; it is passed over silently.
  if (!code) return;
  const UtilEntryPtr record = View_RefreshItemChain(pane, item);
  if (!record) return;
  const std::string_view name = TextOf(record->name);
  // The request takes the name without its type code, so "w_main.xyz" is sent as "w_main", and the
  // library record's path before the entry's own.
  PainterOpenRequest* request =
      BuildOpenRequest(environment.pool, name.substr(0, FindChar(name, '.')),
                       TextOf(record->libraryRecord ? record->libraryRecord->path : record->path),
                       OpenMode::Run, TextOf(record->openUrl));
  if (!request) return;
  request->requestCode = code;
  sys_OpenPainter(&environment, code, 0, request);
}

}  // namespace

void View_Deploy(CUB_View& pane) {
  const ItemPtr item = View_GetFirstSelected(pane);
  if (!item) return;
  // The tests run in this order and the first match decides; an item that matches none is ignored.
  if (UB_IsWorkspaceItem(item.get()))
    DeployWorkspace(pane);
  else if (TypeOf(item.get()) == LoadText(IDS_TYPE_PROJECT))
    DeployProject(pane, item.get());
  else if (UB_IsTargetItem(item.get()))
    DeployTarget(pane, item.get());
  else if (UB_IsFileItem(item.get()) || UB_IsFolderItem(item.get()))
    DeployFiles(pane);
}

void View_RunPreview(CUB_View& pane) {
  IUB_Environment* environment = RunPreviewEnvironment(pane);
  if (!environment) return;
  for (const ItemPtr& item : View_SelectedItems(pane)) RunEntry(pane, *environment, item.get());
}
