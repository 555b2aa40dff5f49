#pragma once

#include "base/handles.h"

namespace host {

/// A document's menu, with the environment's commands in the places that it leaves for them and the Window
/// menu at its end. The environment's own menu when there is no such resource.
MenuHandle LoadFrameMenu(HINSTANCE instance, UINT menuId);

/// The popup that lists the open documents.
HMENU WindowListOf(HMENU menu);

}  // namespace host
