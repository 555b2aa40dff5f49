#pragma once

// Changing the shape of the workspace and of its targets.

#include "api/item.h"

class CUB_View;

/// Starts the environment's New command, telling it what kind of item it was started from.
void View_New(CUB_View& pane);
/// Takes the selected target out of a writable workspace once none of its painters is open.
void View_RemoveTarget(CUB_View& pane);
/// Lets the user type a new name for the selected file or folder.
void View_Rename(CUB_View& pane);
void View_CloseWorkspace(CUB_View& pane);
/// Takes the first selected library out of the list of the target that the pane shows it under.
void View_RemoveLibrary(CUB_View& pane);
/// The same in the painter's environment in effect, which is the target's.
void View_RemoveLibraryFromTarget(CUB_View& pane, IUB_Item* library);
