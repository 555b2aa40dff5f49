#include <windowsx.h>

#include "base/collection.h"
#include "base/controls.h"
#include "base/host_string.h"
#include "base/services.h"
#include "host/viduv90/dialogs/modal_dialog.h"
#include "host/viduv90/resource_ids.h"
#include "platform/choosers.h"
#include "platform/system_services.h"

namespace {

using TargetPtr = UB_InterfacePtr<IUB_WorkspaceTarget>;

std::vector<TargetPtr> LibraryTargets(const UB_InterfacePtr<IUB_Workspace>& workspace) {
  auto targets = Elements<IUB_WorkspaceTarget>(Fetch(workspace, &IUB_Workspace::EnumTargets));
  std::erase_if(targets, [](const TargetPtr& target) { return !Query<IUB_Target>(target); });
  return targets;
}

/// Empty when the user cancels.
TargetPtr Choose(const std::vector<TargetPtr>& targets, const TargetPtr& current, const char* caption,
                 const char* prompt) {
  const auto onOpen = [&](HWND dialog) {
    if (caption && *caption) SetWindowTextA(dialog, caption);
    if (prompt) SetDlgItemTextA(dialog, IDC_CHOOSER_PROMPT, prompt);
    std::vector<std::string> names;
    for (const TargetPtr& target : targets)
      names.push_back(FetchText(Query<IUB_TargetInfo>(target), &IUB_TargetInfo::GetDisplayName));
    const HWND list = GetDlgItem(dialog, IDC_CHOOSER_TARGETS);
    FillListBox(list, names);
    const auto found = std::ranges::find(targets, current);
    ListBox_SetCurSel(list, found == targets.end() ? 0 : found - targets.begin());
    SetFocus(list);
  };
  TargetPtr chosen;
  const auto onCommand = [&](HWND dialog, int id, UINT code) {
    const bool chooses = id == IDOK || (id == IDC_CHOOSER_TARGETS && code == LBN_DBLCLK);
    if (chooses) chosen = targets.at(ListBox_GetCurSel(GetDlgItem(dialog, IDC_CHOOSER_TARGETS)));
    if (chooses || id == IDCANCEL) EndDialog(dialog, id);
  };
  host::ModalDialog{onOpen, onCommand}.Run(IDD_TARGET_CHOOSER,
                                           GetLastActivePopup(sys_GetEnvironment()->frameWindow));
  return chosen;
}

}  // namespace

KW_SIBLING_EXPORT HRESULT WINAPI sys_Ord905(IUB_ServiceContainer* services, const char* caption,
                                            const char* prompt, IUB_Collection* candidates,
                                            TargetChoice choice, IUB_WorkspaceTarget** target) {
  *target = nullptr;
  return Guarded([&] {
    const auto workspace = GetService<IUB_Workspace>(services);
    const std::vector<TargetPtr> targets =
        choice == TargetChoice::AmongCandidates
            ? Elements<IUB_WorkspaceTarget>(Fetch(candidates, &IUB_Collection::Enumerate))
            : LibraryTargets(workspace);
    if (targets.empty()) return E_FAIL;
    const TargetPtr chosen =
        Choose(targets, Fetch(workspace, &IUB_Workspace::GetCurrentTarget), caption, prompt);
    if (workspace && chosen) workspace->SetCurrentTarget(chosen.get());
    return chosen.HandOut(target);
  });
}
