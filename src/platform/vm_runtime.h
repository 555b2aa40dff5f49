#pragma once

// VIZI90.dll: the run time of an application, as `IUB_Environment::runtime` holds it.

#include "platform/environment.h"

extern "C" {

/// The full paths of the library list; `vm_RtFree` frees the array with its texts.
char** WINAPI vm_AppGetLibraryList(Runtime* runtime, int* count);
void WINAPI vm_RtFree(Runtime* runtime, void* block);
}
