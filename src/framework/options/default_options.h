#pragma once

#include <string>

#include "api/painter_state.h"

/// The browse options that the painter's Include options stand for. A name pattern that the text cannot
/// carry counts as "*".
std::string UB_BuildDefaultBrowseOptions(const PainterStateBlock& state);
