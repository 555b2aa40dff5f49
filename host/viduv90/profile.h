#pragma once

#include <string>

#include "platform/environment.h"

namespace host {

/// Notes the object of its type that was opened last.
void RememberObject(int libraryType, const std::string& name);

/// The environment's own settings lie beside its profile, with this extension.
inline constexpr char kSettingsExtension[] = "kwk";

/// Puts the object first in the list of recent objects of the environment's settings.
void RememberRecentObject(const IUB_Environment& environment, const std::string& library,
                          const std::string& name, std::string_view kind);

}  // namespace host
