#include "library/pages/member_page.h"

#include "base/module.h"
#include "platform/vm_dialogs.h"
#include "resources/library/library_ids.h"

void ShowMemberProperties(IUB_Environment*, HWND parent, const std::string& prototype,
                          const std::string& signature) {
  MemberPropertiesData data{prototype.c_str(), signature.c_str()};
  PROPSHEETPAGEA page{.dwSize = sizeof page, .dwFlags = PSP_DEFAULT, .hInstance = ModuleInstance()};
  page.pszTemplate = MAKEINTRESOURCEA(IDD_MEMBER_PAGE);
  page.pfnDlgProc = MemberPropertiesPageProc;
  page.lParam = reinterpret_cast<LPARAM>(&data);

  PROPSHEETHEADERA sheet{.dwSize = sizeof sheet,
                         .dwFlags = PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW,
                         .hwndParent = parent,
                         .hInstance = page.hInstance};
  sheet.pszCaption = MAKEINTRESOURCEA(IDS_PROPERTIES);
  sheet.nPages = 1;
  sheet.ppsp = &page;
  vm_PropertySheet(&sheet);
}

INT_PTR WINAPI MemberPropertiesPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      auto* data =
          reinterpret_cast<MemberPropertiesData*>(reinterpret_cast<const PROPSHEETPAGEA*>(lParam)->lParam);
      vm_DlgSetData(window, data);
      SetDlgItemTextA(window, IDC_MEMBER_PROTOTYPE, data->prototype);
      SetDlgItemTextA(window, IDC_MEMBER_SIGNATURE, data->signature);
      // The sheet's OK button now reads Close, and its Cancel button is disabled: only Close is left.
      const HWND sheet = GetParent(window);
      PropSheet_CancelToClose(sheet);
      ShowWindow(GetDlgItem(sheet, IDCANCEL), SW_HIDE);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(window, LOWORD(wParam));
      return FALSE;
    default: return FALSE;
  }
}
