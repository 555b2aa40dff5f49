#pragma once

// The Help command of the class browser's panes: the help of the selected member or object, as the
// application's "kw_help" script functions give it.

#include <windows.h>

#include "browsers/browser_dialog.h"

struct ClassFunction;

/// The context that a help function gives; the browser's own topic when there is none or it gives none.
UINT BrowseHelpContext(const ClassFunction* helpFunction);

/// Shows the help of what `pane`, which sent "Help", has selected.
void BrowseShowHelp(BrowserRun& run, HWND pane);
