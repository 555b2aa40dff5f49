#pragma once

// The dialog that finds an object to open by a text in its source.

#include "library/dialogs/objects/object_dialog_frame.h"

/// Runs the dialog over its opener, whose context it works in; the action is 0 when an object was chosen.
ObjDlgResult BrowseOnOpenDialog(ObjDlgContext& context, HWND owner);

extern "C" {
INT_PTR CALLBACK KL_BrowseOnOpenDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
/// A callback for `vm_LibDirEnum` while a search lists a library: adds the entry to the entries to search.
int WINAPI KL_BrowseOnOpenDlgList(LibDirRecord* entry, void* context);
}
