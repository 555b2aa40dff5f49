#pragma once

#include <span>
#include <string>
#include <string_view>

#include "base/module.h"
#include "base/text.h"

std::string LoadText(UINT id, HINSTANCE module = ModuleInstance());
/// The same written into `text`, with no block of the heap; empty where the table holds none or it does not
/// fit.
std::string_view LoadTextIn(std::span<char> text, UINT id, HINSTANCE module = ModuleInstance());

/// The text of the id, formatted like printf's.
template <class... Arguments>
std::string FormatText(UINT id, const Arguments&... arguments) {
  return Format(LoadText(id), arguments...);
}
