#pragma once

#include <string>

namespace host {

/// Notes the object of its type that was opened last.
void RememberObject(int libraryType, const std::string& name);

}  // namespace host
