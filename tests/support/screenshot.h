#pragma once

#include <string>

#include "platform/linkage.h"

namespace support {

/// Saves a visible window as "<name> <number>.png" in the folder that KW_SCREENSHOTS names, if it names one.
void SaveScreenshot(HWND window, std::string name);

}  // namespace support
