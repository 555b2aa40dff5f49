/*
 * Loads a menu resource and changes, fills and shows its first pop-up through the Windows menu
 * calls.
 */
#include "framework/view/popup_menu.h"

#include "base/module.h"

CUB_PopupMenu::CUB_PopupMenu(UINT menuId)
    : menu_(LoadMenuA(ModuleInstance(), MAKEINTRESOURCEA(menuId))), popup_(GetSubMenu(menu_.get(), 0)) {}

void CUB_PopupMenu::EnableItem(UINT command, bool enabled) {
  // Without MF_BYPOSITION the number is taken as a command, which Windows also looks for in
  // sub-menus.
  EnableMenuItem(popup_, command, enabled ? MF_ENABLED : MF_GRAYED);
}

void CUB_PopupMenu::SetItemText(UINT command, std::string label) {
  const MENUITEMINFOA item{.cbSize = sizeof item, .fMask = MIIM_STRING, .dwTypeData = label.data()};
  SetMenuItemInfoA(popup_, command, FALSE, &item);
}

void CUB_PopupMenu::RemoveAll() {
  // Deleting at position 0 moves the rest up, so the same position serves until the count runs
  // out; a deleted entry's sub-menu is destroyed with it.
  for (int count = GetMenuItemCount(popup_); count > 0; --count) DeleteMenu(popup_, 0, MF_BYPOSITION);
}

void CUB_PopupMenu::InsertItem(UINT position, Entry entry, HMENU into) {
  const MENUITEMINFOA item{.cbSize = sizeof item,
                           .fMask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING,
                           .fState = static_cast<UINT>((entry.enabled ? MFS_ENABLED : MFS_GRAYED) |
                                                       (entry.checked ? MFS_CHECKED : MFS_UNCHECKED)),
                           .wID = entry.command,
                           .hSubMenu = entry.submenu,
                           .dwTypeData = entry.label.data()};
  // TRUE makes the position an index; FALSE would make it the command of an existing entry.
  InsertMenuItemA(into ? into : popup_, position, TRUE, &item);
}

void CUB_PopupMenu::InsertSeparator(UINT position) {
  InsertMenuA(popup_, position, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
}

void CUB_PopupMenu::Track(HWND owner) {
  POINT cursor{};
  GetCursorPos(&cursor);
  TrackPopupMenu(popup_, TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, owner, nullptr);
}
