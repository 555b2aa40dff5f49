#pragma once

// The list of libraries in an object dialog.

#include <optional>
#include <string>
#include <vector>

#include "base/library_list.h"
#include "library/dialogs/object_dialog_context.h"
#include "resources/library/library_ids.h"

std::vector<std::string> SelectedLibraries(HWND dialog, int listId = IDC_LIBRARY_LIST);

/// The selected library. Of several, the first in the search order that holds the object that the dialog
/// names, of the kind in its type box or, where it has none, of `kind`.
std::optional<std::string> ObjDlg_GetDialogLibrary(IUB_Environment& environment, HWND dialog,
                                                   ObjectKind kind = ObjectKind{-1});

// The environment remembers the selected libraries from one dialog to the next.
void ObjDlg_RestoreLibrarySelection(const ObjDlgContext& context, HWND dialog);
void ObjDlg_SaveLibrarySelection(const ObjDlgContext& context, HWND dialog);
