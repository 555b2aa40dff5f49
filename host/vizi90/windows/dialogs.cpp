/*
 * Wraps the system's dialogs and property sheets and adds what their procedures share: placement,
 * a data pointer kept as a window property, and hooks to call for each message. The command hook
 * turns a user's edit on a page into the sheet's "changed" state.
 */
#include "host/vizi90/windows/placement.h"
#include "platform/vm_dialogs.h"

namespace {

constexpr char kDataProperty[] = "KW_DialogData";

bool IsEditNotice(HWND control, UINT code) {
  // Notification codes overlap between kinds of control (BN_PAINT and CBN_SELCHANGE are both 1),
  // so the kind is settled first. Push buttons act rather than hold a value and do not count.
  const LRESULT kind = SendMessageA(control, WM_GETDLGCODE, 0, 0);
  if (kind & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) return false;
  return kind & DLGC_BUTTON ? code == BN_CLICKED : code == EN_CHANGE || code == CBN_SELCHANGE;
}

}  // namespace

KW_SIBLING_EXPORT INT_PTR WINAPI vm_DialogBoxParam(HINSTANCE instance, UINT templateId, HWND owner,
                                                   DLGPROC procedure, LPARAM parameter) {
  return DialogBoxParamA(instance, MAKEINTRESOURCEA(templateId), owner, procedure, parameter);
}

KW_SIBLING_EXPORT INT_PTR WINAPI vm_PropertySheet(const PROPSHEETHEADERA* sheet) {
  return PropertySheetA(sheet);
}

KW_SIBLING_EXPORT void WINAPI vm_DlgPlace(HWND dialog) {
  // For a property page the root is the sheet, which is what has to move.
  const HWND window = GetAncestor(dialog, GA_ROOT);
  host::CenterOver(GetWindow(window, GW_OWNER), window);
}

KW_SIBLING_EXPORT void WINAPI vm_DlgSetData(HWND dialog, void* data) {
  SetPropA(dialog, kDataProperty, data);
}

KW_SIBLING_EXPORT void* WINAPI vm_DlgGetData(HWND dialog) { return GetPropA(dialog, kDataProperty); }

KW_SIBLING_EXPORT void WINAPI vm_DlgMessageHook(HWND dialog, UINT message) {
  if (message == WM_INITDIALOG) SetCursor(LoadCursor(nullptr, IDC_ARROW));
  // A property must be removed before its window is gone. At this last message the data could
  // still be read during WM_DESTROY; the data itself stays the caller's to free.
  if (message == WM_NCDESTROY) RemovePropA(dialog, kDataProperty);
}

KW_SIBLING_EXPORT void WINAPI vm_DlgCommandHook(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  // A page fills its controls before it is shown.
  if (message == WM_COMMAND && lParam && IsWindowVisible(page) &&
      IsEditNotice(reinterpret_cast<HWND>(lParam), HIWORD(wParam)))
    PropSheet_Changed(GetParent(page), page);
}
