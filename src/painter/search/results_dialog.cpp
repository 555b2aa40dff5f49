/*
 * Runs the modeless dialog that lists a search's matches, opens the place behind a line, and
 * prints or saves the list. OpenResultsDialog hands a record to WM_INITDIALOG, which makes the
 * ResultsDialog kept as the dialog's data and notes the window in a property of the painter
 * window. CloseResultsDialog finds the dialog by that property, and WM_DESTROY removes the
 * property and deletes the data. The dialog reads hits and options through a pointer to the
 * painter's state block, so the block must outlive it.
 */
#include "painter/search/results_dialog.h"

#include <memory>

#include "base/controls.h"
#include "base/files.h"
#include "base/library_list.h"
#include "base/messages.h"
#include "base/module.h"
#include "base/result.h"
#include "base/scope_guards.h"
#include "painter/commands/open_entry.h"
#include "painter/environment_scope.h"
#include "painter/search/output_lines.h"
#include "painter/search/search_results.h"
#include "platform/choosers.h"
#include "platform/painter_windows.h"
#include "platform/vm_dialogs.h"
#include "platform/vm_printing.h"
#include "resources/library/library_ids.h"
#include "resources/painter/library_command_ids.h"

namespace {

constexpr char kOpenResultsProperty[] = "KWSearchResults";
constexpr UINT kResultsHelpTopic = 89;
constexpr std::size_t kLongestHeading = 260;

/// What one results dialog keeps: its painter's block, and the environment that the search ran in.
struct ResultsDialog {
  IUB_Environment* environment;
  PainterStateBlock* state;
};

// Null until WM_INITDIALOG has set the data and again once WM_DESTROY has cleared it, so callers
// that can run outside that span must test it.
ResultsDialog* FieldsOf(HWND dialog) { return static_cast<ResultsDialog*>(vm_DlgGetData(dialog)); }

void Search_ShowResults(const ResultsDialog& fields, HWND dialog) {
  PainterStateBlock& state = *fields.state;
  sys_CenterWindow(nullptr, dialog);
  SetControlText(dialog, IDC_RESULT_HEADING, MatchCountLine(state));
  const HWND list = GetDlgItem(dialog, IDC_RESULT_LIST);
  const HDC dc = GetDC(list);
  // Widths are measured in the dialog's font, since a fresh DC holds the system font. The old font
  // goes back in before the DC is released.
  const HGDIOBJ font = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0)));
  LONG widest = 0;
  bool isTruncated = false;
  // Building the lines also sets the index ranges that Search_GoToPainter searches.
  for (const ResultListLine& line : ResultListLines(state)) {
    // When the list box runs out of memory, the lines already added stay, and their indexes still
    // match the ranges.
    if (SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.text.c_str())) == LB_ERRSPACE) {
      isTruncated = true;
      break;
    }
    SIZE size{};
    GetTextExtentPoint32A(dc, line.text.c_str(), static_cast<int>(line.text.size()), &size);
    widest = std::max(widest, size.cx);
  }
  SelectObject(dc, font);
  ReleaseDC(list, dc);
  // The message waits until the DC has been given back, because the box stays open until the user
  // answers.
  if (isTruncated) Lib_MessageBox(dialog, IDS_TOO_MANY_MATCHES);
  // A list box does not work out its scroll width from its strings, so it is told the widest line
  // plus a margin of 8 pixels.
  SendMessageA(list, LB_SETHORIZONTALEXTENT, widest + 8, 0);
  SendMessageA(list, LB_SETCURSEL, 0, 0);
  SetFocus(list);
}

void Search_GoToPainter(const ResultsDialog& fields, HWND dialog) {
  const auto selected = SendDlgItemMessageA(dialog, IDC_RESULT_LIST, LB_GETCURSEL, 0, 0);
  if (selected == LB_ERR) return;
  const WaitCursor wait;
  const auto line = static_cast<std::uint32_t>(selected);
  for (const SearchEntryResult* hit : SearchHits(*fields.state)) {
    for (const SearchLocation* location : LocationsOf(*hit)) {
      if (location->firstIndex > line || location->lastIndex < line) continue;
      IUB_Environment& environment = *fields.environment;
      const std::string library(TextOf(hit->library));
      // An entry is opened only if its library is in the target's list now; otherwise the user is
      // told.
      if (Lib_IsInTargetLibraryList(environment, library))
        Search_OpenEntry(*fields.state, library, std::string(TextOf(hit->name)), hit->kind, true,
                         TextOf(location->openUrl), OpenMode::Edit, nullptr);
      else
        Search_NotInListMessage(environment.frameWindow, std::string(TextOf(hit->name)),
                                environment.services);
      // The walk ends here, so the hits are not touched again once the entry has been opened.
      return;
    }
  }
}

/// The lines as the list holds them, after the heading.
std::vector<std::string> Report(HWND dialog) {
  std::string heading(CutText(ControlText(dialog, IDC_RESULT_HEADING), kLongestHeading));
  if (const std::size_t mark = heading.find('&'); mark != std::string::npos) heading[mark] = ' ';
  std::vector<std::string> lines{heading, ""};
  for (std::string& line : ListBoxLines(GetDlgItem(dialog, IDC_RESULT_LIST)))
    lines.push_back(std::move(line));
  return lines;
}

void CopyTo(const ResultsDialog& fields, HWND dialog) {
  IUB_Environment* environment = fields.environment;
  std::string path(MAX_PATH, '\0');
  // The buffer goes in with the file pattern as its first suggestion and comes back with the
  // chosen path.
  CopyText(path, LoadText(IDS_TEXT_FILE_PATTERN));
  if (!sys_ChooseSaveFile(environment, dialog, LoadText(IDS_TEXT_EXTENSION).c_str(),
                          LoadText(IDS_TEXT_FILE_FILTER).c_str(), path.data())) {
    SetFocus(GetDlgItem(dialog, IDC_COPY_RESULTS));
    return;
  }
  // The string still has MAX_PATH characters, so it is cut at the terminator before it serves as a
  // path.
  path.resize(strlen(path.c_str()));
  if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES &&
      Lib_MessageBox(dialog, IDS_REPLACE_RESULT_FILE, kQuestionDefaultNo) != IDYES)
    return;
  ShowStatus(environment, IDS_STATUS_COPYING_RESULTS);
  std::string text;
  // The whole text is put together before the file is begun.
  for (const std::string& line : Report(dialog)) text.append(line).append("\r\n");
  FileReplacement file(path);
  file.Write(text);
  if (!file.Commit()) Lib_MessageBox(dialog, IDS_COPY_TO_FAILED);
  ResetStatus(environment);
}

void Print(const ResultsDialog& fields, HWND dialog) {
  IUB_Environment* environment = fields.environment;
  ShowStatus(environment, IDS_STATUS_PRINTING);
  if (PrintJob* job = vm_PrintOpen(dialog, 0, environment->runtime)) {
    for (const std::string& line : Report(dialog))
      if (!vm_PrintLine(job, (line + "\r\n").c_str())) break;
    vm_PrintClose(job);
  }
  ResetStatus(environment);
}

// DestroyWindow comes last because its WM_DESTROY deletes `fields`. Only this way of closing frees
// the results; CloseResultsDialog leaves them in the state block.
void Close(ResultsDialog& fields, HWND dialog) {
  RemoveModelessDialog(fields.environment, dialog);
  Search_FreeResults(*fields.state);
  DestroyWindow(dialog);
}

bool OnCommand(ResultsDialog& fields, HWND dialog, int id, int code) {
  switch (id) {
    case IDC_RESULT_LIST:
      // A double click takes the same way as the OK button, and so gets its environment scope too.
      if (code == LBN_DBLCLK) SendMessageA(dialog, WM_COMMAND, IDOK, 0);
      return true;
    case IDOK: {
      const EnvironmentScope environment(*fields.state, *fields.environment);
      Search_GoToPainter(fields, dialog);
      return true;
    }
    case IDCANCEL: Close(fields, dialog); return true;
    case IDC_HELP_BUTTON: sys_ShowHelpTopic(fields.environment, kResultsHelpTopic); return true;
    case IDC_PRINT_RESULTS: {
      const WaitCursor wait;
      Print(fields, dialog);
      return true;
    }
    case IDC_COPY_RESULTS: {
      const WaitCursor wait;
      CopyTo(fields, dialog);
      return true;
    }
    default: return false;
  }
}

INT_PTR Dispatch(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    // The record lies on the stack of OpenResultsDialog and is good only during this message, so
    // its pointers are copied.
    const auto& record = *reinterpret_cast<const SearchResultsRecord*>(lParam);
    auto fields = std::make_unique<ResultsDialog>(ResultsDialog{record.environment, record.state});
    vm_DlgSetData(dialog, fields.get());
    AddModelessDialog(record.environment, dialog);
    SetPropA(record.state->painterWindow, kOpenResultsProperty, dialog);
    // From here on the dialog owns the fields, and WM_DESTROY deletes them.
    Search_ShowResults(*fields.release(), dialog);
    // FALSE keeps the focus that Search_ShowResults gave to the list; TRUE would let the system
    // set it.
    return FALSE;
  }
  ResultsDialog* fields = FieldsOf(dialog);
  // Some messages, such as WM_SETFONT, come before WM_INITDIALOG and find no fields.
  if (!fields) return FALSE;
  if (message == WM_COMMAND) return OnCommand(*fields, dialog, LOWORD(wParam), HIWORD(wParam));
  if (message == WM_DESTROY) {
    // The property goes only if it still names this dialog, so that another dialog's entry is not
    // lost.
    if (GetPropA(fields->state->painterWindow, kOpenResultsProperty) == dialog)
      RemovePropA(fields->state->painterWindow, kOpenResultsProperty);
    // Messages still follow WM_DESTROY, so the pointer is cleared before the fields are deleted.
    vm_DlgSetData(dialog, nullptr);
    delete fields;
  }
  return FALSE;
}

}  // namespace

void OpenResultsDialog(PainterStateBlock& state) {
  // An earlier dialog is closed first, which keeps one for each painter window and leaves the
  // results to the new one.
  CloseResultsDialog(state);
  SearchResultsRecord record{state.environment, &state};
  CreateDialogParamA(ModuleInstance(), MAKEINTRESOURCEA(IDD_SEARCH_RESULTS), state.painterWindow,
                     KL_UtilBListBoxProc, reinterpret_cast<LPARAM>(&record));
}

void CloseResultsDialog(const PainterStateBlock& state) {
  if (!state.painterWindow) return;
  if (const auto dialog = static_cast<HWND>(GetPropA(state.painterWindow, kOpenResultsProperty))) {
    if (const ResultsDialog* fields = FieldsOf(dialog)) RemoveModelessDialog(fields->environment, dialog);
    // This sends WM_DESTROY, which removes the property and deletes the fields, so neither is done
    // here.
    DestroyWindow(dialog);
  }
}

INT_PTR CALLBACK KL_UtilBListBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Exceptions must not pass through the system's code that calls this procedure, so a failure is
  // answered with FALSE. The hook then sees the message whether or not it was handled.
  const INT_PTR result = Guarded<INT_PTR>(FALSE, [&] { return Dispatch(dialog, message, wParam, lParam); });
  vm_DlgMessageHook(dialog, message);
  return result;
}
