#pragma once

// The properties of a file or a folder.

#include <string>

#include "platform/environment.h"

/// Replaces the folders in the middle of a path that is longer than `width` by "...".
std::string Lib_ShortenPath(std::string_view path, std::size_t width);

/// As in "01/31/2003 2:05:00 PM".
std::string FileTimeText(const SYSTEMTIME& time);

// `image` is an index into the environment's image list. The openers answer nonzero for OK.
extern "C" {

INT_PTR WINAPI KL_DlgFileProp(IUB_Environment* environment, HWND owner, const char* folder, const char* name,
                              int image);
INT_PTR WINAPI KL_DlgDirProp(IUB_Environment* environment, HWND owner, const char* folder, const char* name,
                             int image);
INT_PTR CALLBACK KL_DlgFilePropProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
}
