#include "scc/background_thread.h"

#include <memory>

#include "base/module.h"
#include "base/result.h"

namespace {

struct Launch {
  std::function<void()> body;
  ModuleHandle module;
};

DWORD WINAPI RunThread(void* parameter) {
  std::unique_ptr<Launch> launch(static_cast<Launch*>(parameter));
  Guarded(launch->body);
  const HMODULE module = launch->module.release();
  launch.reset();
  FreeLibraryAndExitThread(module, 0);
}

ModuleHandle PinModule() {
  HMODULE module = nullptr;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<const char*>(ModuleInstance()),
                     &module);
  return ModuleHandle(module);
}

}  // namespace

KernelHandle StartBackgroundThread(std::function<void()> body) {
  auto launch = std::make_unique<Launch>(std::move(body), PinModule());
  KernelHandle thread(CreateThread(nullptr, 0, RunThread, launch.get(), 0, nullptr));
  if (thread) launch.release();
  return thread;
}
