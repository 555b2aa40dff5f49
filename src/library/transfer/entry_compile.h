#pragma once

// Compiles one object, named as in "w_main.win", from its source. A kind that has no compiled form succeeds.

#include <optional>
#include <string>

#include "platform/environment.h"

enum class CompileDepth { Declarations, Full };

/// Logs the compiler's messages, and shows them too when there is a `messageOwner`, which may be null.
bool CompileObject(IUB_Environment& environment, const std::string& library, const std::string& objectName,
                   CompileDepth depth, std::optional<HWND> messageOwner);

/// Compiles fully, with nothing left of the old compiled entry, which comes back when that fails.
bool RegenerateObject(IUB_Environment& environment, HWND owner, const std::string& library,
                      const std::string& objectName);

extern "C" {

/// 1 when the Recordpane was regenerated.
int WINAPI KL_DlgRegenRP(void* unused, Runtime* runtime, const char* library, const char* objectName);

/// `name` has its type code or its source extension.
HRESULT WINAPI KL_Regen(IUB_Environment* environment, const char* library, const char* name);
}
