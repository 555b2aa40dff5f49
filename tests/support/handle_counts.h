#pragma once

#include <cstddef>

namespace support {

// Wine answers GetGuiResources with 0, so these count what it keeps.

/// The GDI objects of the process, the stock ones included.
std::size_t LiveGdiObjects();
/// The windows of this thread, their children and its message-only windows included.
std::size_t LiveWindows();

}  // namespace support
