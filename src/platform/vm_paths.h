#pragma once

// VIZI90.dll: paths and files.

#include "platform/vm_memory.h"

struct VmParsedPath {
  char canonical[MAX_PATH + 1];  ///< Absolute, with backslashes and without "." or "..".
};

enum class VmPathKind : std::uint16_t {
  Other = 0,
  Library = 1,
  RestrictedLibrary = 2,  ///< Such as a runtime library, whose entries cannot be opened or changed.
};

extern "C" {

/// A block of the pool; null for a text that is no path or is too long.
VmParsedPath* WINAPI vm_PathParse(Pool* pool, UINT flags, const char* path);
VmPathKind WINAPI vm_PathKind(Pool* pool, const char* path);
}
