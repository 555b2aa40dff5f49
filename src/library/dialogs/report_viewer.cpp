/*
 * Shows the report file of the connected source-control session in a text box and can print it.
 * OnInit loads the title, the caption and the text; without a connected session the viewer opens
 * with none of them. Print works from the text box and not from the file, which is gone once it
 * has been shown.
 */
#include "library/dialogs/report_viewer.h"

#include "base/controls.h"
#include "base/dialog_object.h"
#include "base/files.h"
#include "base/messages.h"
#include "base/scope_guards.h"
#include "base/text.h"
#include "library/dialogs/dialog_procedures.h"
#include "library/session_commands.h"
#include "platform/vm_printing.h"
#include "platform/workspace.h"

namespace {

constexpr std::size_t kMaxReportSize = 32000;

// Accepts "\r\n", "\r" and "\n" as line ends and sends each line with "\r\n". Taking '\r' before
// '\n' makes a pair count once: "a\r\n\r\nb" prints "a", an empty line and "b".
void PrintLines(PrintJob* job, std::string_view text) {
  while (!text.empty()) {
    const std::string_view line = text.substr(0, text.find_first_of("\r\n"));
    vm_PrintLine(job, std::string(line).append("\r\n").c_str());
    text.remove_prefix(line.size());
    if (text.starts_with('\r')) text.remove_prefix(1);
    if (text.starts_with('\n')) text.remove_prefix(1);
  }
}

struct ReportViewer {
  HWND window;
  PainterStateBlock& data;

  UINT HelpTopic() const { return data.reportHelpTopic; }

  bool OnInit() {
    if (!data.reportHelpTopic) ShowWindow(GetDlgItem(window, IDC_HELP_BUTTON), SW_HIDE);
    if (const SccSession* session = ConnectedSession(sys_GetWorkspace())) Load(*session);
    SetFocus(GetDlgItem(window, IDOK));
    return false;
  }

  void OnCommand(int id, int) {
    if (id == IDOK || id == IDCANCEL) EndDialog(window, id);
    if (id == IDC_PRINT) Print();
  }

  void Load(const SccSession& session) const {
    if (session.reportTitle) SetWindowTextA(window, session.reportTitle);
    SetControlText(window, IDC_REPORT_CAPTION, std::string(TextOf(session.reportCaption)));
    const auto report = session.reportFile ? ReadWholeFile(session.reportFile) : std::nullopt;
    // A file that could not be read is left on disk, as the deletion comes last.
    if (!report) return;
    SetControlText(window, IDC_REPORT_TEXT, std::string(CutText(*report, kMaxReportSize)));
    DeleteFileA(session.reportFile);
  }

  void Print() const {
    const WaitCursor wait;
    // Locals are destroyed in reverse, so the job is closed first, then the status is reset, also
    // when no job could be opened or an exception is thrown.
    const ScopeExit idle([&] { ResetStatus(data.environment); });
    ShowStatus(data.environment, IDS_STATUS_PRINTING);
    const UniqueHandle<PrintJob*, vm_PrintClose> job(vm_PrintOpen(window, 0, data.environment->runtime));
    if (job) PrintLines(job.get(), ControlText(window, IDC_REPORT_TEXT));
  }
};

}  // namespace

INT_PTR WINAPI KL_DlgRptBox(PainterStateBlock* state, HWND owner, UINT helpTopic) {
  // Must be set before the dialog runs, because OnInit decides by it whether to hide the Help
  // button.
  state->reportHelpTopic = helpTopic;
  return ObjDlg_Run(state, owner, IDD_REPORT_VIEWER, KL_DlgRptBoxProc);
}

INT_PTR CALLBACK KL_DlgRptBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunDialogProcedure<ReportViewer>(dialog, message, wParam, lParam);
}
