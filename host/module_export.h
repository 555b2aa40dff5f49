#pragma once

#include "platform/linkage.h"

namespace host {

/// Null when the module has no such export.
template <class Function>
Function ExportOf(HMODULE module, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace host
