#pragma once

// The items of a menu and its sub-menus, by their commands. An item that the menu lacks is passed over.

#include <string>
#include <vector>

#include "platform/linkage.h"

/// Of one of the module's menus.
std::vector<UINT> CommandsOfMenu(UINT menuId);

void EnableCommand(HMENU menu, UINT command, bool enabled);

std::string View_GetMenuItemText(HMENU menu, UINT command);
void View_SetMenuItemText(HMENU menu, UINT command, std::string text);
/// The end of the item's text from its tab on; empty when it has none.
std::string View_GetMenuAccelText(HMENU menu, UINT command);
