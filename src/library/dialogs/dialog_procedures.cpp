#include "library/dialogs/dialog_procedures.h"

#include "base/controls.h"
#include "base/module.h"

INT_PTR ShowPropertyPage(HWND owner, UINT templateId, DLGPROC procedure, void* data) {
  PROPSHEETPAGEA page{.dwSize = sizeof page, .dwFlags = PSP_HASHELP, .hInstance = ModuleInstance()};
  page.pszTemplate = MAKEINTRESOURCEA(templateId);
  page.pfnDlgProc = procedure;
  page.lParam = reinterpret_cast<LPARAM>(data);

  PROPSHEETHEADERA sheet{
      .dwSize = sizeof sheet, .dwFlags = PSH_PROPSHEETPAGE, .hwndParent = owner, .hInstance = page.hInstance};
  sheet.pszCaption = MAKEINTRESOURCEA(IDS_PROPERTIES);
  sheet.nPages = 1;
  sheet.ppsp = &page;
  return vm_PropertySheet(&sheet);
}

void SetControlPath(HWND dialog, int id, std::string path) {
  FitPathToControl(GetDlgItem(dialog, id), path.data());
  SetControlText(dialog, id, path);
}
