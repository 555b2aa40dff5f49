#pragma once

#include <string>

#include "base/module.h"
#include "base/text.h"

std::string LoadText(UINT id, HINSTANCE module = ModuleInstance());

/// The text of the id, formatted like printf's.
template <class... Arguments>
std::string FormatText(UINT id, const Arguments&... arguments) {
  return Format(LoadText(id), arguments...);
}
