#pragma once

// The pages of the painter's options. Their data is the `PainterStateBlock`.

#include "platform/linkage.h"

extern "C" {

/// `IDD_INCLUDE_PAGE` and its reduced forms.
INT_PTR CALLBACK KL_DlgIncBoxProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
/// `IDD_GENERAL_PAGE` and its reduced form.
INT_PTR CALLBACK KL_OptGeneral(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
}
