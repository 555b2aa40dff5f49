#pragma once

// The dialog that shows the inheritance of the application's menus, user objects or windows, and chooses
// a class to inherit from.

#include "library/dialogs/objects/object_dialog_frame.h"
#include "platform/class_hierarchy.h"

/// A class as the tree shows it; the node is null for a class that is left out.
struct ClassTreeEntry {
  VmList* children;  ///< Unused: the tree keeps its levels itself.
  const ClassNode* node;
};

/// For kinds 7, 15 and 16. The owner is hidden while the dialog is active; the result code is 0 when a class
/// was chosen, and then the name and the first library of the list that resolves it are filled.
ObjDlgResult* BrowseClassDialog(ObjDlgResult* request, IUB_Environment& environment, ObjectKind kind,
                                HWND owner);

extern "C" {
int WINAPI KL_BrowseClassSort(const ClassTreeEntry* a, const ClassTreeEntry* b);
}
