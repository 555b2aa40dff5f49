#include "painter/pane/drop.h"

DWORD View_OnDragOver(CUB_View&, const Drag&) { return DROPEFFECT_NONE; }
DWORD View_OnDragLeave(CUB_View&, const Drag&) { return DROPEFFECT_NONE; }
DWORD View_OnDrop(CUB_View&, const Drag&) { return DROPEFFECT_NONE; }
