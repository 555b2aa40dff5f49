#pragma once

#include <string>
#include <vector>

#include "api/painter_state.h"

/// Rewrites the library without its unused space, and without the objects and sources that have lost their
/// counterparts. Reports its failures, after which the library is as it was.
bool Lib_OptimizeLibrary(PainterStateBlock& state, HWND owner, const std::string& library);

/// The indexes from the middle outwards: in this order sorted names make a balanced directory.
std::vector<std::size_t> MiddleOutOrder(std::size_t count);
