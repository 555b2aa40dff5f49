#pragma once

#include "api/module_exports.h"
#include "platform/environment.h"

/// The object behind a dialog or a property page. It hears of its window from WM_INITDIALOG on, and its
/// owner keeps it until the window is gone.
class CKL_Dialog {
 public:
  CKL_Dialog(HWND owner, UINT templateId) : owner_(owner), templateId_(templateId) {}
  CKL_Dialog(const CKL_Dialog&) = delete;
  CKL_Dialog& operator=(const CKL_Dialog&) = delete;
  virtual ~CKL_Dialog() = default;

  /// What was given to EndDialog; -1 or 0 when the dialog could not be made.
  INT_PTR DoModal();

  HWND hwnd() const { return window_; }

 protected:
  virtual INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam) = 0;

  HWND owner() const { return owner_; }
  UINT templateId() const { return templateId_; }

  /// Called at WM_INITDIALOG.
  void PlaceWindow();

 private:
  friend INT_PTR CALLBACK KL_DialogBoxProc(HWND, UINT, WPARAM, LPARAM);
  friend INT_PTR CALLBACK KL_PropertyPageProc(HWND, UINT, WPARAM, LPARAM);

  /// `object` is the one to bind, at WM_INITDIALOG.
  static INT_PTR Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LPARAM object);

  HWND owner_;
  UINT templateId_;
  HWND window_ = nullptr;
};

/// A dialog that the environment's frame owns.
class CLibDialogBase : public CKL_Dialog {
 public:
  CLibDialogBase(IUB_Environment& environment, UINT templateId);

  /// Shows the dialog without waiting for it.
  void Create();

 protected:
  IUB_Environment& environment() const { return environment_; }

 private:
  IUB_Environment& environment_;
};

/// Runs one of the module's dialogs whose procedure is a plain function.
INT_PTR ObjDlg_Run(void* parameter, HWND owner, UINT templateId, DLGPROC procedure);
