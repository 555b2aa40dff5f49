#pragma once

#include "api/painter_state.h"

/// The search dialog, whose data is the painter's state block. The command sets its `SearchMode`,
/// `SearchView`, `SearchPainter` and environment first.
extern "C" INT_PTR CALLBACK KL_UtilSearchProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
