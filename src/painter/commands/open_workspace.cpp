/*
 * Opens workspaces from the pane, either the selected one or one picked in a file chooser, and
 * adds targets through the same chooser. A picked file goes to OpenInEnvironment, while a selected
 * item goes through ReplaceWorkspace, which closes the open workspace itself. Both ways first
 * compare display texts, so that the workspace already open is not opened again.
 */
#include "painter/commands/open_workspace.h"

#include "api/item_lookup.h"
#include "base/file_kind.h"
#include "base/string_table.h"
#include "framework/item_kinds.h"
#include "items/workspace/workspace_path.h"
#include "painter/commands/last_directory.h"
#include "painter/pane/selection.h"
#include "platform/choosers.h"
#include "resources/items/item_ids.h"
#include "resources/painter/painter_ids.h"

namespace {

// Both sides are display texts, not paths: "C:\work\sales.kww" becomes "sales (C:\work)" before
// the comparison. With no workspace open the answer is false.
bool IsOpenAlready(std::string_view file) {
  const auto open = Query<IUB_WorkspaceInfo>(EnvironmentWorkspace());
  return open &&
         EqualsNoCase(WorkspaceDisplayText(file), FetchText(open, &IUB_WorkspaceInfo::GetDisplayName));
}

/// Empty when the user cancels.
std::string AskForFile(CUB_View& pane, const std::string& title, const std::string& filter,
                       DWORD& filterIndex) {
  IUB_Environment& environment = pane.painter().environment();
  const LastDirectoryScope directory(environment.services);
  std::string file(MAX_PATH, '\0');
  std::string name(MAX_PATH, '\0');
  const bool chosen = sys_ChooseOpenFiles(&environment, pane.window(), title.c_str(), &filterIndex,
                                          filter.c_str(), file.data(), name.data(), FALSE);
  // The chooser fills fixed buffers of MAX_PATH characters. Going through c_str() cuts the text at
  // its first null, without which the caller's test for an empty name would not work.
  return chosen ? file.c_str() : "";
}

void ReplaceWorkspace(IUB_Environment& environment, const std::string& file) {
  const StringPtr fileText = UB_MakeString(file);
  // This question comes before anything is closed, so a refusal leaves the open workspace as it
  // was.
  if (!MayChangeWorkspace(fileText.get(), environment.services)) return;
  if (const auto open = EnvironmentWorkspace()) {
    environment.services->RevokeService(IUB_Workspace::kIid);
    open->Close();
  }

  UB_InterfacePtr<IUB_Workspace> opened;
  if (FAILED(sys_OpenWorkspace(fileText.get(), environment.services, opened.put()))) return;
  if (const StringPtr name = Fetch(Query<IUB_WorkspaceInfo>(opened), &IUB_WorkspaceInfo::GetName))
    ShowWorkspaceName(&environment, name.get());
  // The name is shown and the file remembered only once the open has succeeded.
  RememberWorkspace(&environment, file.c_str());
}

}  // namespace

void View_OnOpenSelectedWorkspace(CUB_View& pane) {
  const ItemPtr item = View_GetFirstSelected(pane);
  if (!item) return;
  if (item == pane.root())
    View_OnOpenWorkspace(pane);
  else
    View_MakeWorkspaceCurrent(pane, item.get());
}

void View_OnOpenWorkspace(CUB_View& pane, bool addsTarget) {
  // Static, so that the filter index is carried over from one call to the next.
  static DWORD filterIndex = 0;
  // A target is added to the workspace's file, which must take the change.
  if (addsTarget && RefuseReadOnlyWorkspace()) return;
  const std::string title = LoadText(addsTarget ? IDS_ADD_TARGET_TITLE : IDS_ACTION_OPEN_WORKSPACE);
  const UINT filter = addsTarget ? IDS_TARGET_FILE_FILTER : IDS_WORKSPACE_FILE_FILTER;
  const std::string file = AskForFile(pane, title, LoadText(filter), filterIndex);
  if (file.empty()) return;
  // A target file is passed on without a look at its extension; a workspace file must have the
  // right one and must not be open already.
  if (addsTarget)
    OpenInEnvironment(file.c_str());
  else if (!HasExtension(file, kWorkspaceExtension))
    MessageBoxA(nullptr, FormatText(IDS_NOT_A_WORKSPACE, file).c_str(), title.c_str(), MB_OK);
  else if (!IsOpenAlready(file))
    OpenInEnvironment(file.c_str());
}

void View_OnAddTarget(CUB_View& pane) { View_OnOpenWorkspace(pane, true); }

void View_MakeWorkspaceCurrent(CUB_View& pane, IUB_Item* item) {
  // The placeholder item for "no workspace" has no file to open, so it leads to the chooser
  // instead.
  if (EqualsNoCase(LabelOf(item), LoadText(IDS_NO_WORKSPACE))) return View_OnOpenWorkspace(pane);
  const std::string file = UB_GetItemPath(item);
  if (file.empty() || IsOpenAlready(file) || UB_IsOpenWorkspaceItem(&pane.painter(), item)) return;
  ReplaceWorkspace(*sys_GetEnvironment(), file);
}

std::string WorkspaceDisplayText(std::string_view file) {
  const std::string name(WithoutExtension(FileNameOf(file)));
  // The folder is left out when there is none: "sales.kww" alone gives "sales".
  const std::string folder(FolderOf(file));
  return folder.empty() ? name : name + " (" + folder + ')';
}
