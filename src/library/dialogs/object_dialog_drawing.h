#pragma once

// Draws the lines of an object dialog's library list and type box.

#include "library/dialogs/object_dialog_context.h"

void ObjDlg_DrawLibraryItem(const ObjDlgContext& context, const DRAWITEMSTRUCT& item);

/// Needs no context, for it comes before WM_INITDIALOG.
void ObjDlg_MeasureTypeItem(HWND dialog, MEASUREITEMSTRUCT& item);
void ObjDlg_DrawTypeItem(const ObjDlgContext& context, const DRAWITEMSTRUCT& item);
