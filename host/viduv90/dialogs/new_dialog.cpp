// The environment's New command: a workspace, or a target of the open workspace.

#include <windowsx.h>

#include <cstring>

#include "base/controls.h"
#include "base/files.h"
#include "base/paths.h"
#include "host/viduv90/dialogs/modal_dialog.h"
#include "host/viduv90/dialogs/new_dialog.h"
#include "host/viduv90/resource_ids.h"
#include "host/viduv90/session.h"
#include "host/viduv90/workspace/workspace.h"
#include "platform/choosers.h"
#include "platform/system_services.h"
#include "platform/vm_library.h"

namespace host {
namespace {

enum class NewKind { Workspace, Target };

constexpr std::pair<NewKind, const char*> kKinds[] = {{NewKind::Workspace, "Workspace"},
                                                      {NewKind::Target, "Target"}};

void Tell(const std::string& text) {
  MessageBoxA(Session::Current().frame().window(), text.c_str(), kProductName, MB_ICONEXCLAMATION);
}

/// Empty when the user cancels.
std::string ChooseFile(HWND owner, const char* extension, const char* filter) {
  std::string path(MAX_PATH, '\0');
  if (!sys_ChooseSaveFile(sys_GetEnvironment(), owner, extension, filter, path.data())) return {};
  path.resize(std::strlen(path.c_str()));
  return path;
}

void NewWorkspace(HWND owner) {
  const std::string file = ChooseFile(owner, "kww", "Workspace Files (*.kww),*.kww");
  if (file.empty()) return;
  if (FAILED(SaveWorkspaceFile(file, {}))) return Tell(Format("The workspace %s cannot be written.", file));
  OpenWorkspaceOrExplain(file);
}

/// The target's application lives in a library of the target's name beside it.
void NewTarget(HWND owner) {
  const auto workspace = Workspace::Current();
  if (!workspace) return;
  if (IsReadOnly(workspace->file()))
    return Tell(Format("The workspace %s is read-only; no target can be added.", workspace->file()));
  const std::string file = ChooseFile(owner, "kwt", "Target Files (*.kwt),*.kwt");
  if (file.empty()) return;
  const std::string name(WithoutExtension(FileNameOf(file)));
  const std::string library = JoinPath(FolderOf(file), name + ".kwl");
  if (!PathExists(library) && vm_LibCreate(Session::Current().root().pool, library.c_str(), nullptr) != 0)
    return Tell(Format("The library %s cannot be created.", library));
  if (FAILED(SaveTargetFile(
          file, {.applicationName = name, .applicationLibrary = library, .libraries = {library}})) ||
      FAILED(workspace->AddTarget(file)))
    Tell(Format("The target %s cannot be added to the workspace.", file));
}

}  // namespace

void ShowNewDialog(HWND owner, bool withWorkspace) {
  std::vector<NewKind> offered{NewKind::Workspace};
  if (withWorkspace && Workspace::Current()) offered.push_back(NewKind::Target);
  // The painter says where it was started from: "1" a workspace, "2" a target, "3" anything else.
  std::array<char, 8> started{};
  sys_ProfileGetString(sys_GetEnvironment(), "kw", "NewSelection", "3", started.data(), std::ssize(started));
  const bool fromWorkspaceOrTarget = started[0] == '1' || started[0] == '2';
  const std::size_t initial = fromWorkspaceOrTarget && offered.size() > 1 ? 1 : 0;

  std::optional<NewKind> chosen;
  const auto onOpen = [&](HWND dialog) {
    const HWND list = GetDlgItem(dialog, IDC_NEW_KINDS);
    for (const NewKind kind : offered)
      ListBox_AddString(list,
                        std::ranges::find(kKinds, kind, &std::pair<NewKind, const char*>::first)->second);
    ListBox_SetCurSel(list, static_cast<int>(initial));
    SetFocus(list);
  };
  const auto onCommand = [&](HWND dialog, int id, UINT code) {
    const bool chooses = id == IDOK || (id == IDC_NEW_KINDS && code == LBN_DBLCLK);
    if (chooses) chosen = offered.at(ListBox_GetCurSel(GetDlgItem(dialog, IDC_NEW_KINDS)));
    if (chooses || id == IDCANCEL) EndDialog(dialog, id);
  };
  ModalDialog{onOpen, onCommand}.Run(IDD_NEW, owner);
  if (chosen == NewKind::Workspace) NewWorkspace(owner);
  if (chosen == NewKind::Target) NewTarget(owner);
}

}  // namespace host
