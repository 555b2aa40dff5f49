#pragma once

// The module's exports as KWLIB90.dll gives them, rather than the copies that the benchmark program links.

#include <windows.h>

#include "bench/benchmark.h"

template <class Function>
Function* DllExport(const char* name) {
  static const HMODULE dll = LoadLibraryA("KWLIB90.dll");
  const FARPROC address = GetProcAddress(dll, name);
  Verify(address, "the module is loaded");
  return reinterpret_cast<Function*>(reinterpret_cast<void*>(address));
}

#define DLL_EXPORT(name) DllExport<decltype(name)>(#name)
