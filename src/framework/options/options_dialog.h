#pragma once

#include "base/dialog_object.h"
#include "framework/options/browse_options.h"

/// Shows a browser's options type by type. It changes none of them.
class CKL_BrowserOptionsDlg : public CKL_Dialog {
 public:
  CKL_BrowserOptionsDlg(HWND owner, BrowseOptionTables options);

 private:
  INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  void ListTypes();
  void ShowSelectedType();

  BrowseOptionTables options_;
};
