#pragma once

#include "platform/linkage.h"

namespace host {

inline HINSTANCE ThisModule() { return GetModuleHandleA("VIDUV90.dll"); }

}  // namespace host
