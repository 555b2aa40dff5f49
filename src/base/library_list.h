#pragma once

// The library list of the application that is open in an environment record's run time.

#include <string>
#include <vector>

#include "platform/environment.h"

/// Where new objects go; empty when no application is open.
std::string CurrentLibrary(IUB_Environment* environment);

/// Empty when no application is open.
std::vector<std::string> ApplicationLibraries(const IUB_Environment& environment);

bool Lib_IsInLibraryList(const IUB_Environment& environment, const std::string& library);

/// The libraries of the record's application, separated by ";". A record without one stands for the
/// workspace's target; in the editions without targets the list is the current library.
std::string Lib_LibraryListText(IUB_Environment& environment);
/// The same, one by one.
std::vector<std::string> TargetLibraries(IUB_Environment& environment);
bool Lib_IsInTargetLibraryList(IUB_Environment& environment, std::string_view library);

/// Adds the libraries to a list box, which then scrolls far enough for the longest.
void ObjDlg_FillLibraryListBox(const IUB_Environment& environment, HWND dialog, int listBoxId);
