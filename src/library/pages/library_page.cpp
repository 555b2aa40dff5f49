#include "library/pages/library_page.h"

#include "base/controls.h"
#include "base/date_text.h"
#include "base/library_file.h"
#include "base/messages.h"
#include "library/dialogs/dialog_procedures.h"
#include "library/help_topics.h"
#include "library/library_change.h"

namespace {

struct LibraryPage {
  HWND window;
  PainterStateBlock& data;

  UINT HelpTopic() const { return kHelpLibraryPage; }

  void OnInit() {
    SetControlPath(window, IDC_NAME, ToLower(data.libraryPath));
    SendDlgItemMessageA(window, IDC_COMMENTS, EM_LIMITTEXT, kMaxCommentLength, 0);
    const LibraryFile library(data.pool, data.libraryPath);
    LibInfo info{};
    if (!library || vm_LibGetInfo(library.get(), &info) != 0) return;
    SetControlText(window, IDC_COMMENTS, std::string(FieldText(info.comment)));
    SetControlText(window, IDC_MODIFIED, MaskedDateText(LocalDateTime(info.time), data.dateMask));
  }

  bool OnApply() const {
    LibInfo info{};
    CopyText(info.comment, ControlText(window, IDC_COMMENTS));
    if (!Store(info)) {
      Lib_MessageBox(window, IDS_MODIFY_COMMENTS_FAILED);
      return false;
    }
    PostLibraryChange(data, ID_LIBRARY_PROPERTIES, data.libraryPath, info.comment);
    return true;
  }

  bool Store(const LibInfo& info) const {
    const LibraryFile library(data.pool, data.libraryPath, LibraryAccess::ReadWrite);
    if (!library) return false;
    if (vm_LibSetComment(library.get(), &info) == 0) return true;
    // The store may report a failure after it has kept the comment.
    LibInfo stored{};
    return vm_LibGetInfo(library.get(), &stored) == 0 && FieldText(stored.comment) == FieldText(info.comment);
  }
};

}  // namespace

void Lib_ShowLibraryProperties(PainterStateBlock& state, std::string_view library) {
  SetPoolText(state.pool, state.libraryPath, library);
  ShowPropertyPage(state.painterWindow, IDD_LIBRARY_PAGE, KL_LibPropBoxProc, &state);
}

INT_PTR CALLBACK KL_LibPropBoxProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunPageProcedure<LibraryPage>(page, message, wParam, lParam);
}
