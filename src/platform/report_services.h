#pragma once

// DADEZ90.dll: the printed reports of library entries and of a library's directory.

#include "platform/environment.h"
#include "platform/vm_memory.h"

struct PrintOptions;

#pragma pack(push, 1)

/// An entry to report on; both texts are blocks of the painter's pool.
struct PrintRecord {
  char* library;
  char* fileName;  ///< The entry's export file name, as in "w_main.srw".
};

#pragma pack(pop)

extern "C" {

/// `records` is a list of `PrintRecord`.
BOOL WINAPI udo_PrintEntries(IUB_Environment* environment, HWND frame, VmList* records,
                             const PrintOptions* options);
BOOL WINAPI udo_PrintDirectory(IUB_Environment* environment, HWND owner, const char* library);
}
