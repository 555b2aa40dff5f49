#pragma once

// A pane as a drop target. Each function answers with a DROPEFFECT_ value.

#include "painter/pane/pane.h"

struct Drag {
  UINT format;  ///< `kOleDragFormat` or `UB_HostDragFormat`.
  void* data;
  DWORD keys;   ///< MK_ and `DragButton` bits.
  POINT point;  ///< On the screen.
  DWORD allowed;
};

DWORD View_OnDragOver(CUB_View& pane, const Drag& drag);
DWORD View_OnDragLeave(CUB_View& pane, const Drag& drag);
DWORD View_OnDrop(CUB_View& pane, const Drag& drag);
