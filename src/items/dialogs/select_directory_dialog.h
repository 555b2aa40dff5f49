#pragma once

#include <string>

#include "api/browser.h"
#include "base/dialog_object.h"
#include "base/services.h"

/// Select Directory: a tree browser of drives and folders. The folder that the user confirms also becomes
/// the current directory.
class TreeBrowseDialog final : public CKL_Dialog {
 public:
  /// The tree opens at `path`, which may be empty.
  TreeBrowseDialog(IUB_ServiceContainer* services, HWND owner, std::string path);
  ~TreeBrowseDialog() override;

  /// The chosen folder after IDOK, and otherwise the initial path.
  const std::string& GetPath() const { return path_; }

 private:
  class DoubleClickSink;

  INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool CreateTree();
  void PlaceTree();
  void ShowInitialPath();
  bool Confirm();

  /// The tree fires at a notifier of its own, so that the painter's panes do not hear it.
  ServiceScope services_;
  UB_InterfacePtr<IUB_Notifier> notifier_;
  UB_InterfacePtr<IUB_BrowserEvents> sink_;
  UB_InterfacePtr<IUB_Browser> browser_;
  std::string path_;
};
