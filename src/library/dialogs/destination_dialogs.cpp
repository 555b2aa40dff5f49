#include "library/dialogs/destination_dialogs.h"

#include "base/controls.h"
#include "base/dialog_object.h"
#include "base/library_list.h"
#include "base/pool.h"
#include "library/dialogs/dialog_procedures.h"
#include "library/help_topics.h"
#include "library/transfer/import_command.h"

namespace {

template <void (*Use)(PainterStateBlock&, HWND, const std::string&), UINT kHelp>
struct LibraryChoice {
  HWND window;
  PainterStateBlock& data;

  UINT HelpTopic() const { return kHelp; }

  bool OnInit() {
    ObjDlg_FillLibraryListBox(*data.environment, window, IDC_LIST);
    SendDlgItemMessageA(window, IDC_LIST, LB_SETCURSEL, 0, 0);
    return true;
  }

  void OnCommand(int id, int code) {
    if (id == IDC_LIST && code == LBN_DBLCLK) PostMessageA(window, WM_COMMAND, IDOK, 0);
    if (id == IDCANCEL) EndDialog(window, IDCANCEL);
    if (id != IDOK) return;

    const HWND list = GetDlgItem(window, IDC_LIST);
    const std::string library = ListBoxText(list, static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0)));
    if (library.empty()) return;
    Use(data, window, library);
    EndDialog(window, IDOK);
  }
};

void ImportInto(PainterStateBlock& state, HWND dialog, const std::string& library) {
  Lib_ImportFileList(state, dialog, SelectedFiles(state.pool, state.ImportFileNames), library);
}

void NoteDestination(PainterStateBlock& state, HWND, const std::string& library) {
  state.destinationLibrary = MakePoolText(state.pool, library).release();
}

}  // namespace

INT_PTR CALLBACK KL_DlgImpBoxProc2(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunDialogProcedure<LibraryChoice<ImportInto, kHelpImportLibrary>>(dialog, message, wParam, lParam);
}

INT_PTR CALLBACK KL_DlgGetLibBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // An earlier choice belongs to whoever asked for it.
  if (message == WM_INITDIALOG) reinterpret_cast<PainterStateBlock*>(lParam)->destinationLibrary = nullptr;
  return RunDialogProcedure<LibraryChoice<NoteDestination, kHelpDestinationLibrary>>(dialog, message, wParam,
                                                                                     lParam);
}

char* WINAPI KL_UtilGetImportLib(PainterStateBlock* state) {
  const bool isChosen =
      ObjDlg_Run(state, state->painterWindow, IDD_DESTINATION_LIBRARY, KL_DlgGetLibBoxProc) == IDOK;
  return isChosen ? std::exchange(state->destinationLibrary, nullptr) : nullptr;
}
