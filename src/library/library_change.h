#pragma once

#include "api/command_ids.h"
#include "api/painter_state.h"
#include "base/pool.h"

/// Leaves the library and its comment in the block, and tells the painter's parent which command changed it.
inline void PostLibraryChange(PainterStateBlock& state, UINT command, std::string_view library,
                              std::string_view comment = {}) {
  SetPoolText(state.pool, state.changedLibrary, library);
  SetPoolText(state.pool, state.changedComment, comment);
  if (const HWND parent = GetParent(state.painterWindow))
    PostMessageA(parent, WM_COMMAND, ID_LIBRARY_CHANGED, command);
}
