#pragma once

#include "painter/pane/pane.h"

/// Compiles the selected entries again in the run time of their target.
void View_OnRegenerate(CUB_View& pane);
