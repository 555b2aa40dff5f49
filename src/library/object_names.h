#pragma once

// The rules for the names of objects.

#include <string>

#include "platform/environment.h"

inline constexpr std::size_t kMaxObjectNameLength = 40;

/// Blanks around the name count towards its length, and are ignored otherwise. Only the numbered parts of a
/// form have an "@". Letters are those of the code page, double-byte characters included.
bool IsValidObjectName(const IUB_Environment& environment, std::string_view name, bool allowsAt);

/// The same rules with the letters and digits of ASCII alone.
bool Lib_ValidateNameAscii(const IUB_Environment& environment, std::string_view name, bool allowsAt);

/// Also removes the blanks around a name that is not too long.
extern "C" BOOL WINAPI KL_ValidateObjectName(IUB_Environment* environment, char* name, BOOL allowsAt);
