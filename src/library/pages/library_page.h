#pragma once

// The properties of a library.

#include <string_view>

#include "api/painter_state.h"

void Lib_ShowLibraryProperties(PainterStateBlock& state, std::string_view library);

/// `IDD_LIBRARY_PAGE`, for the `libraryPath` of a `PainterStateBlock`.
extern "C" INT_PTR CALLBACK KL_LibPropBoxProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
