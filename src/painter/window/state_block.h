#pragma once

#include "api/painter_state.h"

/// Clears the block and gives it its options, drawing objects, formats and folders. When this throws,
/// `FreeStateBlock` still takes back what was made.
void FillStateBlock(IUB_Environment& environment, PainterStateBlock& state);

/// Frees what the block owns, also what commands and dialogs have left in it, and clears those fields.
void FreeStateBlock(PainterStateBlock& state);
