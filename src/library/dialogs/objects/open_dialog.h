#pragma once

// The dialog through which the environment chooses an object to open, run or inherit from, and the parts of
// it that the open-in-object dialog shares.

#include <optional>
#include <string>

#include "library/dialogs/objects/object_dialog_frame.h"

/// How the open dialogs treat a kind that they are asked for.
struct OpenKind {
  ObjectKind kinds[3];
  UINT labelId;
  std::string_view extension;  ///< Empty where the context's stays.
  std::string_view typeFilter;
  ObjectKind shownAs;  ///< In the type box.
};

const OpenKind& OpenKindOf(ObjectKind kind);

/// Kinds for which the user chooses the kind in the type box.
bool IsOpenToAnyKind(ObjectKind kind);

/// WM_INITDIALOG of the open dialog and, `inObject`, of the open-in-object dialog.
void ObjDlg_InitOpenDialog(HWND dialog, ObjDlgContext& context, bool inObject);

/// The application library that the user picks in a file dialog; nothing for Cancel or one that will not
/// do.
std::optional<std::string> ObjDlg_ChooseAppLibrary(ObjDlgContext& context, HWND dialog);

bool Lib_CanOpenLibrary(Pool* pool, const std::string& library);

/// Whether an application must be migrated, or is of a newer version and refused, which the user is told.
enum class VersionCheck { Current, Migrate, Refused };
VersionCheck ObjDlg_CheckApplicationVersion(IUB_Environment& environment, HWND dialog,
                                            const std::string& library, const std::string& name);

/// The query kinds were asked for, so the development search list is offered too.
bool IsQueryOpen();

extern "C" {
INT_PTR CALLBACK KL_OpenObjectDlgZavadProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
}
