#include "painter/commands/scc/scc_targets.h"

#include <algorithm>

#include "base/controls.h"
#include "base/dialog_object.h"
#include "base/files.h"
#include "base/host_string.h"
#include "base/paths.h"
#include "base/pool.h"
#include "base/scc_access.h"
#include "base/services.h"
#include "base/string_table.h"
#include "library/source_control_log.h"
#include "painter/environment_scope.h"
#include "painter/pane/selection.h"
#include "painter/pane/target_choice.h"
#include "platform/development_services.h"
#include "platform/system_services.h"
#include "platform/vm_dialogs.h"
#include "resources/scc/command_ids.h"
#include "resources/shared_ids.h"
#include "scc/files/local_root.h"
#include "scc/targets/refresh_libraries.h"
#include "scc/targets/target_file.h"

namespace {

constexpr UINT kTargetCaptions[] = {IDS_SCC_TARGET_GET,  IDS_SCC_TARGET_CHECK_IN, IDS_SCC_TARGET_CHECK_OUT,
                                    IDS_SCC_TARGET_UNDO, IDS_SCC_TARGET_REMOVE,   IDS_SCC_TARGET_ADD,
                                    IDS_REFRESH_STATUS};

INT_PTR CALLBACK SccGetLatestDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    const auto mode = static_cast<std::size_t>(lParam);
    if (mode >= 1 && mode <= std::size(kTargetCaptions))
      SetWindowTextA(dialog, LoadText(kTargetCaptions[mode - 1]).c_str());
    CheckRadioButton(dialog, IDC_SCC_TARGET_FILES, IDC_SCC_TARGET_ONLY, IDC_SCC_TARGET_FILES);
    sys_CenterWindow(nullptr, dialog);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  if (LOWORD(wParam) == IDOK)
    EndDialog(dialog,
              static_cast<INT_PTR>(IsChecked(dialog, IDC_SCC_TARGET_FILES) ? TargetChoice::FilesOfTarget
                                                                           : TargetChoice::TargetFileOnly));
  else if (LOWORD(wParam) == IDCANCEL)
    EndDialog(dialog, static_cast<INT_PTR>(TargetChoice::Cancelled));
  return FALSE;
}

/// The libraries of the target file that were kept, in the case that the file gives them, each with its ";".
std::string KeptLibraryList(const TargetFile& definition, const std::string& targetFile,
                            const std::vector<std::string>& kept) {
  const NoCaseSet keptSet(kept.begin(), kept.end());
  const std::string folder(FolderOf(targetFile));
  std::string list;
  for (const std::string_view library : Split(definition.libraryList, ';'))
    if (const auto full = AbsolutePath(std::string(library), folder); full && keptSet.contains(*full))
      list.append(*full).append(";");
  return list;
}

}  // namespace

TargetChoice Scc_AskTargetScope(const CUB_View& pane, TargetDialogMode mode) {
  const INT_PTR result = vm_DialogBoxParam(ModuleInstance(), IDD_SCC_TARGET_FILE, pane.state().painterWindow,
                                           SccGetLatestDlgProc, static_cast<LPARAM>(mode));
  switch (static_cast<TargetChoice>(result)) {
    case TargetChoice::TargetFileOnly: return TargetChoice::TargetFileOnly;
    case TargetChoice::FilesOfTarget: return TargetChoice::FilesOfTarget;
    default: return TargetChoice::Cancelled;
  }
}

IUB_Environment* Scc_SelectTarget(const CUB_View& pane, const std::string& caption) {
  IUB_Environment* candidate = nullptr;
  if (const auto workspace = View_CurrentWorkspace(pane)) {
    if (const ItemPtr first = View_GetFirstSelected(pane))
      candidate = View_SelectTarget(pane, first.get(), LoadText(IDS_SEARCH_TITLE));
    if (!candidate) candidate = UB_CurrentTargetEnvironment(workspace.get());
  }
  if (candidate && candidate->runtime) return candidate;
  IUB_Environment* environment =
      pane.state().environment ? pane.state().environment : &pane.painter().environment();
  return UB_SelectOnlyTarget(*environment, caption);
}

void Scc_RefreshTarget(const CUB_View& pane, const std::string& targetFile) {
  const auto workspace = View_CurrentWorkspace(pane);
  const TargetPtr found = FindTarget(workspace.get(), targetFile);
  const auto target = Query<IUB_Target>(found);
  if (!target) return;
  // What keeps the target as it was reaches the output pane too, also where the disk takes no more lines.
  TargetFile definition;
  if (FAILED(Scc_ReadTargetFile(targetFile, WithProjects::Yes, definition)))
    return WriteLog(LogLevel::Normal, PaneAction::Write,
                    "Target file damaged, target left as it was: " + targetFile);
  std::vector<std::string> libraries = Scc_SplitLibraryList(targetFile, definition);
  // A library that the disk cannot see would be left out of the target.
  if (std::ranges::any_of(
          libraries, [](const std::string& library) { return PresenceOf(library) == Presence::Unknown; }))
    return WriteLog(LogLevel::Normal, PaneAction::Write,
                    "Unable to tell which libraries exist, target left as it was: " + targetFile);

  const auto settings = Scc_GetManager(View_GetWorkspace(pane).get());
  const LocalRoot root(settings ? FetchText(settings, &ISccSettings::GetLocalRoot) : "");
  if (!root.isResolved())
    return WriteLog(LogLevel::Normal, PaneAction::Write,
                    "Unable to read the local project path, target left as it was: " + targetFile);
  if (!root.Contains(definition.applicationLibrary))
    return WriteLog(
        LogLevel::Normal, PaneAction::Write,
        "Application library outside the local project path, target left as it was: " + targetFile);
  Scc_CreateRefreshLibrary(pane.state().pool, root, libraries);
  const std::string list = KeptLibraryList(definition, targetFile, libraries);

  // The found target's own record; the chooser only stands in for a target without one.
  IUB_Environment* environment = UB_QueryHostObject(found.get());
  if (!environment) environment = Scc_SelectTarget(pane, "Refresh Target");
  if (!environment) return;
  const EnvironmentScope scope(pane.painter(), *environment);
  ListHandle projects = MakeList(pane.state().pool);
  std::vector<PoolPtr<char>> texts;
  for (const std::string& project : definition.projects) {
    texts.push_back(MakePoolText(pane.state().pool, project));
    AppendToList(projects.get(), texts.back().get());
  }
  // The target takes up its file first, so that the libraries that were left out stay out.
  target->Refresh(projects.get());
  UseLibraryList(environment, definition.applicationLibrary.c_str(), definition.application.c_str(),
                 list.c_str());
  SetTargetLibraryList(environment, definition.applicationLibrary.c_str(), definition.application.c_str(),
                       list.c_str(), false);
}
