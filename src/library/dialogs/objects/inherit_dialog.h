#pragma once

// The dialog that chooses the ancestor of a new menu, user object, window or object of any of these kinds.

#include "library/dialogs/objects/object_dialog_frame.h"

extern "C" {
ObjDlgResult* WINAPI KL_InheritObjectDlg(ObjDlgResult* result, IUB_Environment* environment, ObjectKind kind,
                                         HWND owner);
INT_PTR CALLBACK KL_InheritDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
/// Tells that several kinds of object have the name.
void WINAPI KL_InheritTypeError(IUB_Environment* environment, ObjectKind kind, HWND owner, const char* name);
}
