#pragma once

// Shows, and then deletes, the report that the source-control session names.

#include "api/painter_state.h"

extern "C" {

/// Without a help topic there is no Help button. Returns the button that closed the viewer.
INT_PTR WINAPI KL_DlgRptBox(PainterStateBlock* state, HWND owner, UINT helpTopic);
INT_PTR CALLBACK KL_DlgRptBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
}
