#include "framework/options/options_dialog.h"

#include "base/controls.h"
#include "resources/framework/framework_ids.h"

CKL_BrowserOptionsDlg::CKL_BrowserOptionsDlg(HWND owner, BrowseOptionTables options)
    : CKL_Dialog(owner, IDD_BROWSER_OPTIONS), options_(std::move(options)) {}

INT_PTR CKL_BrowserOptionsDlg::DialogProc(UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    PlaceWindow();
    ListTypes();
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;

  if (wParam == IDOK || wParam == IDCANCEL)
    EndDialog(hwnd(), static_cast<INT_PTR>(wParam));
  else if (wParam == MAKEWPARAM(IDC_OPTIONS_TYPES, LBN_SELCHANGE))
    ShowSelectedType();
  else
    return FALSE;
  return TRUE;
}

void CKL_BrowserOptionsDlg::ListTypes() {
  FillListBox(GetDlgItem(hwnd(), IDC_OPTIONS_TYPES), options_.Types());
  SendDlgItemMessageA(hwnd(), IDC_OPTIONS_TYPES, LB_SETCURSEL, 0, 0);
  ShowSelectedType();
}

void CKL_BrowserOptionsDlg::ShowSelectedType() {
  const HWND types = GetDlgItem(hwnd(), IDC_OPTIONS_TYPES);
  const HWND categories = GetDlgItem(hwnd(), IDC_OPTIONS_CATEGORIES);
  SendMessageA(categories, LB_RESETCONTENT, 0, 0);

  const auto selected = static_cast<int>(SendMessageA(types, LB_GETCURSEL, 0, 0));
  const CUB_BrowserOptions* options = options_.Find(ListBoxText(types, selected));
  if (!options) return;
  FillListBox(categories, std::vector(options->childCategories.begin(), options->childCategories.end()));
  CheckRadioButton(hwnd(), IDC_RESPONSE_NONE, IDC_RESPONSE_ROOT,
                   IDC_RESPONSE_NONE + static_cast<int>(options->response));
}
