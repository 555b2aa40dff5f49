#pragma once

#include "api/painter_state.h"

/// Shows the block's results in a dialog of the painter's own, which replaces the one it had.
void OpenResultsDialog(PainterStateBlock& state);

/// Destroys the painter's results dialog, if it has one, before its results are freed.
void CloseResultsDialog(const PainterStateBlock& state);

/// The results dialog. Its parameter is a `SearchResultsRecord`, which it copies.
extern "C" INT_PTR CALLBACK KL_UtilBListBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

struct SearchResultsRecord {
  IUB_Environment* environment;
  PainterStateBlock* state;
};
