#pragma once

#include "base/item_properties.h"
#include "framework/options/browse_options.h"
#include "framework/view/popup_menu.h"

using ActionPtr = UB_InterfacePtr<IUB_Action>;

/// The first item's actions whose labels every item has; none when an item cannot list its own.
std::vector<ActionPtr> CommonActions(const std::vector<ItemPtr>& items);

/// Puts an item's entries into a context menu, and keeps what their commands mean until one is chosen.
class ItemMenuCommands {
 public:
  /// Returns the "Show" sub-menu, or null when no action asks for one.
  HMENU InsertActions(CUB_PopupMenu& menu, const std::vector<ActionPtr>& actions);

  /// Adds a check mark for each of the item's categories, to the menu itself when `submenu` is null.
  void BuildShowMenu(CUB_PopupMenu& menu, HMENU submenu, IUB_Item* item, bool isWorkspaceTarget,
                     const BrowseOptionTables& options);

  /// Does nothing for the command of another entry.
  void RunActionCommand(UINT command);
  /// True when the command has changed the options.
  bool RunShowCommand(UINT command, BrowseOptionTables& options);

 private:
  struct ShowRecord {
    std::string type;
    std::string category;
    bool checked;
  };

  // In the order of their commands.
  std::vector<ActionPtr> actions_;
  std::vector<ShowRecord> showRecords_;
};

/// From the first menu of a type on, the user chooses its categories.
void PrepareShowOptions(IUB_Item* item, BrowseOptionTables& options);
