#include "library/dialogs/build_dialog.h"

#include "base/controls.h"
#include "base/dialog_object.h"
#include "base/messages.h"
#include "base/pool.h"
#include "base/scope_guards.h"
#include "library/dialogs/dialog_procedures.h"
#include "library/help_topics.h"
#include "library/operations/runtime_library.h"
#include "platform/development_services.h"

namespace {

/// In the order of `BuildRequest::optimization`.
constexpr UINT kOptimizations[] = {IDS_OPTIMIZE_FOR_SPEED, IDS_OPTIMIZE_FOR_SPACE, IDS_NO_OPTIMIZATION};
constexpr UINT kBuildTypes[] = {IDS_BUILD_TYPE_FULL, IDS_BUILD_TYPE_INCREMENTAL};
constexpr UINT kFormats[] = {IDS_FORMAT_NATIVE};

struct BuildDialog {
  HWND window;
  PainterStateBlock& data;

  UINT HelpTopic() const { return kHelpBuildRuntimeLibrary; }

  bool OnInit() {
    SetControlPath(window, IDC_NAME, data.libraryPath);
    SendDlgItemMessageA(window, IDC_RESOURCE_FILE, EM_LIMITTEXT, MAX_PATH - 1, 0);
    FillChoices(IDC_EXECUTABLE_FORMAT, kFormats, IDS_FORMAT_NATIVE);
    FillChoices(IDC_OPTIMIZATION, kOptimizations, IDS_OPTIMIZE_FOR_SPEED);
    FillChoices(IDC_BUILD_TYPE, kBuildTypes, IDS_BUILD_TYPE_INCREMENTAL);
    Lib_DynUpdateControls();
    return true;
  }

  void OnCommand(int id, int) {
    switch (id) {
      case IDC_MACHINE_CODE: return Lib_DynUpdateControls();
      case IDC_BROWSE_RESOURCE: return BrowseForResourceFile();
      case IDOK:
        if (!Build()) return;
        [[fallthrough]];
      case IDCANCEL: EndDialog(window, id);
    }
  }

  void FillChoices(int id, std::span<const UINT> choices, UINT selected) const {
    const HWND box = GetDlgItem(window, id);
    for (const UINT choice : choices) {
      const LRESULT line = SendPointer(box, CB_ADDSTRING, 0, LoadText(choice).c_str());
      if (choice == selected) SendMessageA(box, CB_SETCURSEL, line, 0);
    }
  }

  std::uint32_t Choice(int id) const {
    return static_cast<std::uint32_t>(
        std::max<LRESULT>(SendDlgItemMessageA(window, id, CB_GETCURSEL, 0, 0), 0));
  }

  void Lib_DynUpdateControls() const {
    const bool isMachineCode = IsChecked(window, IDC_MACHINE_CODE);
    for (const int id : {IDC_TRACE_INFORMATION, IDC_ERROR_CONTEXT, IDC_EXECUTABLE_FORMAT_LABEL,
                         IDC_EXECUTABLE_FORMAT, IDC_OPTIMIZATION_LABEL, IDC_OPTIMIZATION})
      EnableControl(window, id, isMachineCode);
    if (isMachineCode) return;
    for (const int id : {IDC_TRACE_INFORMATION, IDC_ERROR_CONTEXT}) CheckDlgButton(window, id, BST_UNCHECKED);
    Lib_DynSelectNative();
  }

  void Lib_DynSelectNative() const {
    const HWND box = GetDlgItem(window, IDC_EXECUTABLE_FORMAT);
    const std::string native = LoadText(IDS_FORMAT_NATIVE);
    LRESULT line = SendPointer(box, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), native.c_str());
    if (line == CB_ERR) line = SendPointer(box, CB_ADDSTRING, 0, native.c_str());
    SendMessageA(box, CB_SETCURSEL, line, 0);
  }

  void BrowseForResourceFile() const {
    std::string path(MAX_PATH, '\0');
    CopyText(path, ControlText(window, IDC_RESOURCE_FILE));
    if (vm_ChooseFile(data.environment, window, ChosenFile::Resource, path.data(), MAX_PATH,
                      kChooseExisting | kChooseKeepDirectory))
      SetControlText(window, IDC_RESOURCE_FILE, path);
  }

  bool Build() const {
    IUB_Environment* environment = data.environment;
    const WaitCursor wait;
    const ScopeExit idle([&] { ResetStatus(environment); });
    ShowStatus(environment, IDS_STATUS_BUILDING_RUNTIME_LIBRARY, data.libraryPath);
    const BuildRequest request{.machineCode = IsChecked(window, IDC_MACHINE_CODE),
                               .errorContext = IsChecked(window, IDC_ERROR_CONTEXT),
                               .traceInformation = IsChecked(window, IDC_TRACE_INFORMATION),
                               .optimization = Choice(IDC_OPTIMIZATION),
                               .libraryPath = data.libraryPath,
                               .environment = environment,
                               .owner = window};
    const auto output = RuntimeLibraryPath(request);
    if (!output) {
      sys_ShowBuildErrors(environment, window);
      return false;
    }
    const bool isFull = kBuildTypes[Choice(IDC_BUILD_TYPE)] == IDS_BUILD_TYPE_FULL;
    if (!MayReplaceOutput(environment, window, *output) || !dev_BuildTarget(environment, isFull, TRUE))
      return false;

    const std::string resourceFile(TrimBlanks(ControlText(window, IDC_RESOURCE_FILE)));
    OpenBuildProgress(window);
    const bool isBuilt = Guarded(false, [&] { return BuildRuntimeLibrary(request, *output, resourceFile); });
    CloseBuildProgress();
    if (!isBuilt && !apl_PollCancel()) sys_ShowBuildErrors(environment, window);
    return isBuilt;
  }
};

}  // namespace

bool ShowBuildRuntimeLibraryDialog(PainterStateBlock& state, HWND owner, std::string_view library) {
  SetPoolText(state.pool, state.libraryPath, library);
  return ObjDlg_Run(&state, owner, IDD_BUILD_RUNTIME_LIBRARY, KL_LibDynBoxProc) == IDOK;
}

INT_PTR CALLBACK KL_LibDynBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunDialogProcedure<BuildDialog>(dialog, message, wParam, lParam);
}
