#pragma once

#include <string>

#include "platform/linkage.h"

namespace support {

/// Runs this program again with the arguments, on the stand-in's plain heap (the heap's mode is chosen once
/// per process), its output going where this one's goes. Gives its exit code once it has ended.
DWORD RunOnPlainHeap(const std::string& arguments);

}  // namespace support
