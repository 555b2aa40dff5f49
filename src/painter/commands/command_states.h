#pragma once

#include "platform/linkage.h"

class CUB_View;

/// Enables, grays and names the commands of the menu and the toolbar for the pane's selection. A selected
/// file makes the target that holds it the current one.
void View_UpdateMenuState(CUB_View& pane, HMENU menu);
