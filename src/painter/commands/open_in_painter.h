#pragma once

#include "painter/pane/pane.h"

/// True for the kinds of entry that the environment's painters open.
bool UB_IsPainterEntryItem(IUB_Item* item);

/// True when a window of the environment shows the entry or the file.
bool View_IsOpenInPainter(const CUB_View& pane, IUB_Item* item);
