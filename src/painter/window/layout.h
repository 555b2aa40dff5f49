#pragma once

// The painter's side of the layout manager, which arranges the panes and keeps their states in one text.

#include "painter/painter.h"

/// Gives the manager the factory of the painter's panes, and the built-in layout.
void PrepareLayout(CUB_LibraryPainter& painter, IUB_LayoutManager& manager);

/// The built-in layout stands in for one that is missing or damaged.
void ApplySavedLayout(IUB_Environment& environment, IUB_LayoutManager& manager);
void SaveLayout(IUB_Environment& environment, IUB_LayoutManager& manager);

/// Gives a pane of the kind the focus, and makes one when there is none.
void ShowPane(IUB_LayoutManager& manager, PaneKind kind);
