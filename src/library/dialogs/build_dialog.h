#pragma once

#include <string>

#include "api/painter_state.h"

/// True when a runtime library was built.
bool ShowBuildRuntimeLibraryDialog(PainterStateBlock& state, HWND owner, std::string_view library);

/// `IDD_BUILD_RUNTIME_LIBRARY`, for the `libraryPath` of a `PainterStateBlock`.
extern "C" INT_PTR CALLBACK KL_LibDynBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
