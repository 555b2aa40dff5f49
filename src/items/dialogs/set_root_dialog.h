#pragma once

#include <optional>
#include <string>

#include "api/browser.h"
#include "base/dialog_object.h"
#include "base/item_properties.h"

/// Set Root: lets the user choose what a pane's browser shows, and gives the browser that root.
class LibraryLocationDialog final : public CKL_Dialog {
 public:
  LibraryLocationDialog(HWND owner, IUB_ServiceContainer* services, IUB_Browser* browser);

 private:
  enum class Root { Computer, LibraryList, Directory, Library, Selection, UpOneLevel, Workspace };

  INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool OnCommand(UINT id, UINT code);
  void OnEnterIdle();

  void FillChoices();
  void AddChoice(Root root, const std::string& text);
  bool CanSelectionBeRoot() const;
  std::optional<Root> SelectedChoice() const;
  bool NeedsPath() const;
  void EnablePath();
  void BrowseForPath();

  void Confirm();
  /// Tells the user when the path does not exist. A directory becomes the current one.
  bool CheckPath(Root root, const std::string& path);
  void PickRoot(Root root, const std::string& path);
  ItemPtr RootItem(Root root, const std::string& path) const;

  UB_InterfacePtr<IUB_ServiceContainer> services_;
  UB_InterfacePtr<IUB_Browser> browser_;
};
