#pragma once

// The common file dialogs, and the hooks that give them a Help button.

#include <optional>
#include <string>

#include "library/dialogs/object_dialog_context.h"
#include "platform/vm_dialogs.h"

/// The data of every hook but `KL_SaveCreateLibraryDlgProc`, which takes the `PainterStateBlock`.
using FileDialogHookRecord = ObjDlgContext;

inline FileDialogHookRecord MakeHookRecord(PainterStateBlock& state) {
  return {.environment = state.environment, .pool = state.environment->pool, .painterState = &state};
}

struct FileQuestion {
  HWND owner;
  std::string title;
  std::string filter;  ///< As in "Menus (*.srm)|*.srm||".
  std::string extension;
  std::string folder;
  std::string file;
  LPOFNHOOKPROC hook;
  void* hookData;
};

// Each gives nothing when the user cancels.
std::optional<std::string> AskFileToSave(const FileQuestion& question);
std::optional<std::string> AskFileToOpen(const FileQuestion& question);
/// The selection that `SelectedFiles` takes apart.
std::optional<std::string> AskFilesToOpen(const FileQuestion& question);

extern "C" {

UINT_PTR CALLBACK KL_DlgExpBoxProc(HWND hook, UINT message, WPARAM wParam, LPARAM lParam);
UINT_PTR CALLBACK KL_DlgImpBoxProc(HWND hook, UINT message, WPARAM wParam, LPARAM lParam);
UINT_PTR CALLBACK KL_OpenDlgGetOtherLibProc(HWND hook, UINT message, WPARAM wParam, LPARAM lParam);
UINT_PTR CALLBACK KL_SaveDlgGetOtherLibProc(HWND hook, UINT message, WPARAM wParam, LPARAM lParam);
UINT_PTR CALLBACK KL_SaveCreateLibraryDlgProc(HWND hook, UINT message, WPARAM wParam, LPARAM lParam);
UINT_PTR CALLBACK KL_UtilGetExeFileProc(HWND hook, UINT message, WPARAM wParam, LPARAM lParam);

// The hooks put these on an Explorer-style dialog, whose Help button a hook never hears of: the first for a
// `PainterStateBlock`, the second for a `FileDialogHookRecord`.
LRESULT CALLBACK KL_GetResourceNameSubProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK KL_GetResourceNameSubProc2(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
}
