#pragma once

// The box that says which kind of object the open and inherit dialogs list.

#include "library/dialogs/object_dialog_context.h"

/// Offers the edition's kinds, and selects the one that was chosen last.
void ObjDlg_FillTypeCombo(ObjDlgContext& context, HWND dialog, bool inherits);
/// Shows the one kind that the caller asked for, in a box that the user cannot change; the context keeps
/// its kind, extension and filter.
void ObjDlg_ShowFixedType(const ObjDlgContext& context, HWND dialog, ObjectKind shown, bool inherits);
/// Remembers the choice, and lists the objects of that kind.
void ObjDlg_OnTypeChange(ObjDlgContext& context, HWND dialog, bool inherits);

/// No known kind when nothing is selected.
ObjectKind SelectedObjectKind(HWND dialog);

/// The code under which the environment keeps the kind's picture.
int PictureTypeOf(ObjectKind kind);
