#pragma once

// The read-only windows that stand in for the editors of objects and files.

#include <string>

#include "platform/environment.h"

namespace host {

/// Tells the user when the file cannot be read.
bool ShowTextFile(const std::string& path);

void CloseSourcesOf(const IUB_Environment& environment);

/// Shows an object of a library, of the kind whose library type code is given.
bool ShowObject(IUB_Environment& environment, const std::string& library, const std::string& name,
                int libraryType);

}  // namespace host
