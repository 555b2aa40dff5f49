#include "tests/support/import_patch.h"

#include <cstring>
#include <utility>

namespace support {
namespace {

template <class T>
T* At(HMODULE module, ULONG_PTR offset) {
  return reinterpret_cast<T*>(reinterpret_cast<char*>(module) + offset);
}

void* Exchange(void*& slot, void* value) {
  DWORD protection = 0;
  VirtualProtect(&slot, sizeof slot, PAGE_READWRITE, &protection);
  void* const before = std::exchange(slot, value);
  VirtualProtect(&slot, sizeof slot, protection, &protection);
  return before;
}

}  // namespace

void* PatchImport(HMODULE module, const char* name, void* replacement) {
  const auto* headers = At<IMAGE_NT_HEADERS>(module, At<IMAGE_DOS_HEADER>(module, 0)->e_lfanew);
  const DWORD imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
  for (const auto* dll = At<IMAGE_IMPORT_DESCRIPTOR>(module, imports); dll->Name; ++dll) {
    void** slot = At<void*>(module, dll->FirstThunk);
    for (const auto* import = At<ULONG_PTR>(module, dll->OriginalFirstThunk); *import; ++import, ++slot) {
      if (IMAGE_SNAP_BY_ORDINAL(*import)) continue;
      const char* importName = At<char>(module, *import + offsetof(IMAGE_IMPORT_BY_NAME, Name));
      if (std::strcmp(importName, name) == 0) return Exchange(*slot, replacement);
    }
  }
  return nullptr;
}

}  // namespace support
