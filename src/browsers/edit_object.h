#pragma once

// The class browser's Edit: the selected object opens in the painter of its kind.

#include "browsers/browser_record.h"

/// In the flat view a nested object opens the object that contains it. Nothing happens for an object
/// without a painter, one that no library of the application holds, or one that the user leaves closed
/// because someone else has it checked out.
void BrowseEditObject(HWND dialog, const BrowseDlgState& state);
