#pragma once

// What the dialogs that open, save, inherit and delete objects have in common.

#include "api/object_dialogs.h"
#include "api/painter_state.h"
#include "library/object_names.h"

/// Remembers which library each listed object came from.
struct ObjDlgItem {
  IUB_Environment* environment;
  Pool* pool;
  VmList* names;  ///< Of `NamePair`; may be null.
};

/// At WM_INITDIALOG: makes what the owner-drawn lists need.
void ObjDlg_InitContext(ObjDlgContext& context, HWND dialog);
/// At WM_DESTROY.
void ObjDlg_FreeContext(ObjDlgContext& context);
/// `item` may be null.
void ObjDlg_FreeItem(ObjDlgItem* item);

/// Keeps the user from changing, and from clicking into, an edit control.
void LockEditControl(HWND edit);

extern "C" LRESULT CALLBACK KL_UtilEditSubClass(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);
