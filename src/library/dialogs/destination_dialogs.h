#pragma once

// The dialogs that ask which library of the library list an import goes to. Their data is the painter's
// block.

#include "api/painter_state.h"

extern "C" {

/// `IDD_IMPORT_LIBRARY`: imports the block's `ImportFileNames` into the library that is chosen.
INT_PTR CALLBACK KL_DlgImpBoxProc2(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

/// `IDD_DESTINATION_LIBRARY`: leaves the choice in the block's `destinationLibrary`.
INT_PTR CALLBACK KL_DlgGetLibBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

/// Runs that dialog. The library is a text of the block's pool, and the caller's; null for Cancel.
char* WINAPI KL_UtilGetImportLib(PainterStateBlock* state);
}
