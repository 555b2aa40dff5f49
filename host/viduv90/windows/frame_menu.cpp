#include "host/viduv90/windows/frame_menu.h"

#include "host/viduv90/resource_ids.h"
#include "host/viduv90/this_module.h"

namespace host {
namespace {

struct GroupItem {
  UINT place;
  UINT id;
  const char* text;  ///< Null for a separator.
};

constexpr GroupItem kGroupItems[] = {
    {ID_FRAME_FILE_GROUP1, ID_FRAME_OPEN_WORKSPACE, "&Open Workspace...\tCtrl+O"},
    {ID_FRAME_FILE_GROUP1, ID_FRAME_CLOSE_WORKSPACE, "Close &Workspace"},
    {ID_FRAME_FILE_GROUP1},
    {ID_FRAME_FILE_GROUP1, ID_FRAME_OPEN_OBJECT, "Open O&bject..."},
    {ID_FRAME_FILE_GROUP1, ID_FRAME_SAVE_OBJECT_AS, "Save &As..."},
    {ID_FRAME_FILE_GROUP1, ID_FRAME_INHERIT_OBJECT, "&Inherit..."},
    {ID_FRAME_FILE_GROUP1, ID_FRAME_DELETE_OBJECT, "&Delete..."},
    {ID_FRAME_FILE_GROUP1, ID_FRAME_CLASS_HIERARCHY, "Class &Hierarchy..."},
    {ID_FRAME_FILE_GROUP1},
    {ID_FRAME_FILE_GROUP3},
    {ID_FRAME_FILE_GROUP3, ID_FRAME_EXIT, "E&xit"},
};

}  // namespace

MenuHandle LoadFrameMenu(HINSTANCE instance, UINT menuId) {
  MenuHandle menu(LoadMenuA(instance, MAKEINTRESOURCEA(menuId)));
  if (!menu) menu = MenuHandle(LoadMenuA(ThisModule(), MAKEINTRESOURCEA(IDR_FRAME_MENU)));

  for (const GroupItem& item : kGroupItems)
    InsertMenuA(menu.get(), item.place, item.text ? MF_STRING : MF_SEPARATOR, item.id, item.text);
  for (const UINT place : {ID_FRAME_FILE_GROUP1, ID_FRAME_FILE_GROUP2, ID_FRAME_FILE_GROUP3})
    DeleteMenu(menu.get(), place, MF_BYCOMMAND);
  ModifyMenuA(menu.get(), ID_FRAME_DEFAULT_LAYOUT, MF_STRING, ID_FRAME_DEFAULT_LAYOUT, "Default La&yout");

  const MenuHandle toolsBar(LoadMenuA(ThisModule(), MAKEINTRESOURCEA(IDR_TOOLS_MENU)));
  AppendMenuA(menu.get(), MF_POPUP, reinterpret_cast<UINT_PTR>(GetSubMenu(toolsBar.get(), 0)), "&Tools");
  RemoveMenu(toolsBar.get(), 0, MF_BYPOSITION);
  const MenuHandle windowBar(LoadMenuA(ThisModule(), MAKEINTRESOURCEA(IDR_WINDOW_MENU)));
  AppendMenuA(menu.get(), MF_POPUP, reinterpret_cast<UINT_PTR>(GetSubMenu(windowBar.get(), 0)), "&Window");
  RemoveMenu(windowBar.get(), 0, MF_BYPOSITION);
  return menu;
}

HMENU WindowListOf(HMENU menu) {
  // The buttons of a maximized document stand after it.
  for (int position = GetMenuItemCount(menu) - 1; position >= 0; --position)
    if (const HMENU popup = GetSubMenu(menu, position)) return popup;
  return nullptr;
}

}  // namespace host
