#include "base/dialog_object.h"

#include "base/module.h"
#include "base/result.h"
#include "base/scope_guards.h"
#include "platform/vm_dialogs.h"

INT_PTR CKL_Dialog::DoModal() {
  return vm_DialogBoxParam(ModuleInstance(), templateId_, owner_, KL_DialogBoxProc,
                           reinterpret_cast<LPARAM>(this));
}

void CKL_Dialog::PlaceWindow() { vm_DlgPlace(window_); }

INT_PTR CKL_Dialog::Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LPARAM object) {
  auto* dialog = reinterpret_cast<CKL_Dialog*>(GetWindowLongPtrA(window, DWLP_USER));
  if (!dialog && message == WM_INITDIALOG && object) {
    dialog = reinterpret_cast<CKL_Dialog*>(object);
    dialog->window_ = window;
    SetWindowLongPtrA(window, DWLP_USER, object);
  }
  if (!dialog) return FALSE;
  return Guarded(INT_PTR{FALSE}, [&] { return dialog->DialogProc(message, wParam, lParam); });
}

INT_PTR CALLBACK KL_DialogBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return CKL_Dialog::Dispatch(dialog, message, wParam, lParam, lParam);
}

INT_PTR CALLBACK KL_PropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  const LPARAM object =
      message == WM_INITDIALOG ? reinterpret_cast<const PROPSHEETPAGEA*>(lParam)->lParam : 0;
  return CKL_Dialog::Dispatch(page, message, wParam, lParam, object);
}

CLibDialogBase::CLibDialogBase(IUB_Environment& environment, UINT templateId)
    : CKL_Dialog(environment.dialogOwner ? environment.dialogOwner : environment.frameWindow, templateId),
      environment_(environment) {}

void CLibDialogBase::Create() {
  const HWND window =
      CreateDialogParamA(ModuleInstance(), MAKEINTRESOURCEA(templateId()), owner(), KL_DialogBoxProc,
                         reinterpret_cast<LPARAM>(static_cast<CKL_Dialog*>(this)));
  ShowWindow(window, SW_SHOW);
}

INT_PTR ObjDlg_Run(void* parameter, HWND owner, UINT templateId, DLGPROC procedure) {
  WaitCursor::Show();
  return vm_DialogBoxParam(ModuleInstance(), templateId, owner, procedure,
                           reinterpret_cast<LPARAM>(parameter));
}
