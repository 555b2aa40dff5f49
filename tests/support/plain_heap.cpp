#include "tests/support/plain_heap.h"

#include "base/handles.h"
#include "host/vizi90/controls.h"

namespace support {

DWORD RunOnPlainHeap(const std::string& arguments) {
  std::string program(MAX_PATH, '\0');
  program.resize(GetModuleFileNameA(nullptr, program.data(), MAX_PATH));
  std::string command = '"' + program + "\" " + arguments;
  STARTUPINFOA startup{.cb = sizeof startup, .dwFlags = STARTF_USESTDHANDLES};
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION started{};
  SetEnvironmentVariableA(host::kHeapModeSetting, host::kPlainHeap);
  const BOOL isStarted = CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        nullptr, &startup, &started);
  SetEnvironmentVariableA(host::kHeapModeSetting, nullptr);
  if (!isStarted) return GetLastError();
  const KernelHandle process(started.hProcess);
  const KernelHandle thread(started.hThread);
  WaitForSingleObject(process.get(), INFINITE);
  DWORD status = ERROR_GEN_FAILURE;
  GetExitCodeProcess(process.get(), &status);
  return status;
}

}  // namespace support
