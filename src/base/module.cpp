#include "base/module.h"

#include "api/module_exports.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

HINSTANCE ModuleInstance() { return reinterpret_cast<HINSTANCE>(&__ImageBase); }

void WINAPI WEP(int) {}
