#pragma once

#include "api/painter.h"

/// Drags the items and returns when they were dropped or the drag was cancelled. The first item decides
/// for all: files, folders and Recordpanes are dragged through OLE, everything else by the environment.
/// Copying and moving is up to the drop target.
HRESULT UB_StartItemDrag(IEnumUnknown* items, PainterService& painter);
