#pragma once

#include <string>

#include "base/handles.h"

/// The first pop-up of one of the module's menus, for one showing.
class CUB_PopupMenu {
 public:
  struct Entry {
    UINT command;
    std::string label;
    bool enabled = true;
    bool checked = false;
    HMENU submenu = nullptr;  ///< Becomes the menu's.
  };

  explicit CUB_PopupMenu(UINT menuId);

  void EnableItem(UINT command, bool enabled);
  void SetItemText(UINT command, std::string label);
  void RemoveAll();

  /// Inserts into `into`, which is one of its sub-menus, or into the pop-up itself.
  void InsertItem(UINT position, Entry entry, HMENU into = nullptr);
  void InsertSeparator(UINT position);

  /// Shows the menu at the cursor; the chosen command is posted to the owner.
  void Track(HWND owner);

 private:
  MenuHandle menu_;
  HMENU popup_;
};
