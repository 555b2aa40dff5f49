#pragma once

// The library list of the application that is open in an environment record's run time.

#include <string>
#include <vector>

#include "platform/environment.h"

/// Empty when no application is open.
std::vector<std::string> ApplicationLibraries(const IUB_Environment& environment);

bool Lib_IsInLibraryList(const IUB_Environment& environment, const std::string& library);

/// Adds the libraries to a list box, which then scrolls far enough for the longest.
void ObjDlg_FillLibraryListBox(const IUB_Environment& environment, HWND dialog, int listBoxId);
