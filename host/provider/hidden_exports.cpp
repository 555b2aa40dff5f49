// Takes the entry points that a test hides out of this DLL's export table as it is loaded.

#include "host/provider/controls.h"

namespace {

void HideExports(BYTE* image, const std::set<std::string>& hidden) {
  const auto* headers =
      reinterpret_cast<IMAGE_NT_HEADERS*>(image + reinterpret_cast<IMAGE_DOS_HEADER*>(image)->e_lfanew);
  const auto* exports = reinterpret_cast<IMAGE_EXPORT_DIRECTORY*>(
      image + headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT].VirtualAddress);
  const auto* names = reinterpret_cast<DWORD*>(image + exports->AddressOfNames);
  const auto* ordinals = reinterpret_cast<WORD*>(image + exports->AddressOfNameOrdinals);
  auto* addresses = reinterpret_cast<DWORD*>(image + exports->AddressOfFunctions);

  for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
    if (!hidden.contains(reinterpret_cast<char*>(image + names[i]))) continue;
    DWORD& address = addresses[ordinals[i]];
    DWORD protection = 0;
    VirtualProtect(&address, sizeof address, PAGE_READWRITE, &protection);
    address = 0;
    VirtualProtect(&address, sizeof address, protection, &protection);
  }
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*) {
  if (reason == DLL_PROCESS_ATTACH)
    HideExports(reinterpret_cast<BYTE*>(instance), host::CurrentProviderOptions()->hidden);
  return TRUE;
}
