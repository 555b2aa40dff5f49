#pragma once

// Options that are check boxes. The id of the box is also that of the option's key in the profile.

#include "api/painter_state.h"

/// When the box differs from `option`, stores it there and in the profile, and answers true.
bool Lib_OptionMenuCheck(const PainterStateBlock& state, HWND dialog, BOOL& option, UINT id);
/// The same for an option of the block, to whose packed fields no reference may be made.
bool Lib_OptionMenuCheck(PainterStateBlock& state, HWND dialog, BOOL PainterStateBlock::*option, UINT id);

extern "C" void WINAPI KL_UtilSetUserID(IUB_Environment* environment, const char* userId);
