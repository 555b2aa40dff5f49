/*
 * Shows the options as a property sheet of two pages, general and include, whose templates depend
 * on the edition. Both pages get the same state block, so it must outlive the sheet.
 */
#include "painter/window/options_sheet.h"

#include "base/module.h"
#include "library/pages/option_pages.h"
#include "painter/window/editions.h"
#include "platform/vm_dialogs.h"
#include "resources/painter/painter_ids.h"

namespace {

PROPSHEETPAGEA Page(UINT templateId, DLGPROC procedure, PainterStateBlock& state) {
  PROPSHEETPAGEA page{.dwSize = sizeof page, .dwFlags = PSP_HASHELP, .hInstance = ModuleInstance()};
  page.pszTemplate = MAKEINTRESOURCEA(templateId);
  page.pfnDlgProc = procedure;
  // Reaches the dialog procedure in the page structure that `WM_INITDIALOG` passes, which is how
  // the page finds the state.
  page.lParam = reinterpret_cast<LPARAM>(&state);
  return page;
}

}  // namespace

void Painter_ShowOptions(PainterStateBlock& state) {
  const auto [general, include] = OptionPagesOf(state.environment->EditionFlags);
  const PROPSHEETPAGEA pages[] = {Page(general, KL_OptGeneral, state),
                                  Page(include, KL_DlgIncBoxProc, state)};

  // `PSH_PROPSHEETPAGE` makes the sheet read `ppsp` as an array of page structures; without it,
  // page handles would be expected.
  PROPSHEETHEADERA sheet{.dwSize = sizeof sheet,
                         .dwFlags = PSH_PROPSHEETPAGE | PSH_HASHELP,
                         .hwndParent = state.environment->frameWindow,
                         .hInstance = ModuleInstance()};
  sheet.pszCaption = MAKEINTRESOURCEA(IDS_OPTIONS);
  sheet.nPages = std::size(pages);
  sheet.ppsp = pages;
  vm_PropertySheet(&sheet);
}
