#pragma once

#include "api/painter_state.h"

/// The pages store their changes, and tell the painter's window of those that show.
void Painter_ShowOptions(PainterStateBlock& state);
