/*
 * Asks which parts of the objects to print and how many copies, and hands the answer back by
 * value. The dialog keeps its working copy in the state block: OnInit allocates it from the pool
 * and fills it from the stored options, and Save completes it on OK. AskPrintOptions then takes
 * the block out of the state and copies it for the caller.
 */
#include "library/dialogs/print_options_dialog.h"

#include "base/controls.h"
#include "base/dialog_object.h"
#include "base/messages.h"
#include "base/pool.h"
#include "base/profile.h"
#include "library/dialogs/dialog_procedures.h"
#include "library/help_topics.h"
#include "library/pages/option_boxes.h"
#include "platform/vm_printing.h"

namespace {

// Each number serves twice, as the id of the stored option and as the id of its check box, so a
// new row needs both under the same number.
constexpr std::pair<UINT, BOOL PrintOptions::*> kOptions[] = {
    {IDS_OPTION_APPLICATION_EXPLOSION, &PrintOptions::applicationExplosion},
    {IDS_OPTION_APPLICATION_SCRIPTS, &PrintOptions::applicationScripts},
    {IDS_OPTION_MENU_ATTRIBUTES, &PrintOptions::menuAttributes},
    {IDS_OPTION_MENU_SCRIPTS, &PrintOptions::menuScripts},
    {IDS_OPTION_WINDOW_ATTRIBUTES, &PrintOptions::windowAttributes},
    {IDS_OPTION_WINDOW_OBJECTS, &PrintOptions::windowObjects},
    {IDS_OPTION_WINDOW_OBJECTS_ATTRIBUTES, &PrintOptions::windowObjectsAttributes},
    {IDS_OPTION_WINDOW_OBJECTS_SCRIPTS, &PrintOptions::windowObjectsScripts},
    {IDS_OPTION_WINDOW_PICTURE, &PrintOptions::windowPicture},
    {IDS_OPTION_WINDOW_SCRIPTS, &PrintOptions::windowScripts},
};

std::string PrinterText(const IUB_Environment& environment) {
  PrinterInfo printer{};
  // With no default printer the dialog shows an empty printer line.
  if (!vm_GetDefaultPrinter(&printer)) return {};
  return std::string(FieldText(printer.name))
      .append(LoadText(kEnvironmentStringPrinter, environment.stringModule))
      .append(FieldText(printer.port));
}

struct PrintOptionsDialog {
  HWND window;
  PainterStateBlock& data;

  UINT HelpTopic() const { return kHelpPrintOptions; }

  bool OnInit() {
    // The release hands the block to the state, which has to carry it past the end of this dialog
    // object to AskPrintOptions.
    data.printOptions = MakeInPool<PrintOptions>(data.pool).release();
    for (const auto& [id, field] : kOptions) {
      data.printOptions->*field = Lib_ReadBoolOption(data.environment, id);
      CheckDlgButton(window, id, data.printOptions->*field);
    }
    SetControlText(window, IDC_PRINTER, PrinterText(*data.environment));
    SetDlgItemInt(window, IDC_COPIES, 1, FALSE);
    FocusCopies();
    return false;
  }

  void OnCommand(int id, int code) {
    if (id == IDC_COPIES && code == EN_CHANGE) EnableControl(window, IDOK, !ControlText(window, id).empty());
    if (id == IDOK && Save()) End(TRUE);
    if (id != IDCANCEL) return;
    FreePoolBlock(data.pool, data.printOptions);
    End(FALSE);
  }

  bool Save() const {
    if (!data.printOptions) return false;
    // GetDlgItemInt gives 0 for text it cannot read as an unsigned number, so "0", "abc" and a
    // value too large all end in the message below.
    data.printOptions->copies = GetDlgItemInt(window, IDC_COPIES, nullptr, FALSE);
    if (data.printOptions->copies == 0) {
      Lib_MessageBox(window, IDS_INVALID_COPIES);
      FocusCopies();
      return false;
    }
    // Comes after the check of the copies, so a refused count does not touch the options.
    for (const auto& [id, field] : kOptions) Lib_OptionMenuCheck(data, window, data.printOptions->*field, id);
    return true;
  }

  void FocusCopies() const {
    SendDlgItemMessageA(window, IDC_COPIES, EM_SETSEL, 0, -1);
    SetFocus(GetDlgItem(window, IDC_COPIES));
  }

  void End(BOOL result) const {
    // EndDialog only marks the dialog for closing, so its parent can still be asked for; the
    // parent is repainted at once instead of when the next paint message comes.
    EndDialog(window, result);
    UpdateWindow(GetParent(window));
  }
};

}  // namespace

std::optional<PrintOptions> AskPrintOptions(PainterStateBlock& state, HWND owner) {
  // Only an exact TRUE counts as OK; a dialog that could not be run gives no options.
  const bool isConfirmed = ObjDlg_Run(&state, owner, IDD_PRINT_OPTIONS, KL_UtilPrtBoxProc) == TRUE;
  const PoolPtr<PrintOptions> options(std::exchange(state.printOptions, nullptr), {state.pool});
  return isConfirmed && options ? std::optional(*options) : std::nullopt;
}

INT_PTR CALLBACK KL_UtilPrtBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunDialogProcedure<PrintOptionsDialog>(dialog, message, wParam, lParam);
}
