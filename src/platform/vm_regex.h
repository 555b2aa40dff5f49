#pragma once

// VIZI90.dll: regular expressions with ^ $ . [] * + ? and the backslash. They ignore case and, unless
// anchored, match anywhere in a text.

#include "platform/linkage.h"

/// The bytes that the compiled form of an expression of `length` bytes may take, with its terminator.
inline constexpr std::size_t RegexBufferSize(std::size_t length) { return 3 * length + 1; }

extern "C" {

/// Writes the compiled form, a terminated text, into a buffer of `RegexBufferSize(length)` bytes. 0 for
/// success.
int WINAPI vm_RegexCompile(char* compiled, const char* expression, int length);
BOOL WINAPI vm_RegexMatch(const char* text, const char* compiled);
}
