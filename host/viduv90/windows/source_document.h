#pragma once

// The read-only windows that stand in for the editors of objects and files.

#include <string>

#include "platform/environment.h"

namespace host {

/// Tells the user when the file cannot be read.
bool ShowTextFile(const std::string& path);

void CloseSourcesOf(const IUB_Environment& environment);

}  // namespace host
