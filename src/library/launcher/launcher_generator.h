#pragma once

// Finish of the launcher wizard: the application is rebuilt, and then the executable is built from the
// checked objects and the launcher's own, which are generated into the current library and compiled. An
// executable that was there already comes back unless the new one is complete.

#include "library/launcher/launcher_wizard.h"

/// True when the generation may go on.
bool Launcher_Rebuild(IUB_Environment* environment, HWND owner, bool full);

/// Reads the pages, which must still exist. True when the executable and its files are complete.
bool Launcher_Generate(LauncherWizardRecord& record, HWND owner);
