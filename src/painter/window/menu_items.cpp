/*
 * Reads and changes menu items by command id, and lists the commands of a menu resource by walking
 * its sub-menus.
 */
#include "painter/window/menu_items.h"

#include "base/handles.h"
#include "base/module.h"
#include "base/text.h"

namespace {

void AddCommands(HMENU menu, std::vector<UINT>& commands) {
  // For a null menu the count is -1, so the loop does not run and no command is added.
  for (int position = 0; position < GetMenuItemCount(menu); ++position) {
    if (const HMENU submenu = GetSubMenu(menu, position))
      AddCommands(submenu, commands);
    else if (const UINT command = GetMenuItemID(menu, position))
      commands.push_back(command);
  }
}

}  // namespace

std::vector<UINT> CommandsOfMenu(UINT menuId) {
  const MenuHandle menu(LoadMenuA(ModuleInstance(), MAKEINTRESOURCEA(menuId)));
  std::vector<UINT> commands;
  AddCommands(menu.get(), commands);
  return commands;
}

void EnableCommand(HMENU menu, UINT command, bool enabled) {
  EnableMenuItem(menu, command, enabled ? MF_ENABLED : MF_GRAYED);
}

std::string View_GetMenuItemText(HMENU menu, UINT command) {
  // The first call only measures. The length leaves out the terminator, so "Copy" gives 4 and
  // needs room for 5; the second call's length trims it again. A missing item gives 0 both times,
  // hence an empty text.
  std::string text(GetMenuStringA(menu, command, nullptr, 0, MF_BYCOMMAND) + 1, '\0');
  text.resize(GetMenuStringA(menu, command, text.data(), static_cast<int>(text.size()), MF_BYCOMMAND));
  return text;
}

// Takes the text by value because `dwTypeData` wants a writable pointer.
void View_SetMenuItemText(HMENU menu, UINT command, std::string text) {
  const MENUITEMINFOA item{.cbSize = sizeof item, .fMask = MIIM_STRING, .dwTypeData = text.data()};
  SetMenuItemInfoA(menu, command, FALSE, &item);
}

std::string View_GetMenuAccelText(HMENU menu, UINT command) {
  const std::string text = View_GetMenuItemText(menu, command);
  const std::size_t tab = FindChar(text, '\t');
  // The tab stays in the result: "Copy\tCtrl+C" gives "\tCtrl+C", which can be appended to a new
  // item text as it is.
  return tab == kNotFound ? "" : text.substr(tab);
}
