#include "tests/support/watchdog.h"

#include <atomic>
#include <cstdio>

namespace {

constexpr DWORD kTimeLimitMs = 120'000;

std::atomic<const testing::TestInfo*> runningTest;

void EndProcess(const char* reason) {
  if (const testing::TestInfo* test = runningTest)
    std::printf("[  FAILED  ] %s.%s %s\n", test->test_suite_name(), test->name(), reason);
  std::fflush(stdout);
  TerminateProcess(GetCurrentProcess(), EXIT_FAILURE);
}

void CALLBACK OnTimeLimit(void*, BOOLEAN) { EndProcess("did not end in time"); }

// Catches first: Wine swallows a fault inside a window procedure, and the test would go on.
LONG CALLBACK OnException(EXCEPTION_POINTERS* exception) {
  const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
  if (record.ExceptionCode != EXCEPTION_ACCESS_VIOLATION &&
      record.ExceptionCode != EXCEPTION_ILLEGAL_INSTRUCTION)
    return EXCEPTION_CONTINUE_SEARCH;

  MEMORY_BASIC_INFORMATION region{};
  char module[MAX_PATH] = "";
  VirtualQuery(record.ExceptionAddress, &region, sizeof region);
  GetModuleFileNameA(static_cast<HMODULE>(region.AllocationBase), module, sizeof module);
  // Windows' own DLLs probe pointers and handle the fault themselves.
  if (_strnicmp(module, "C:\\windows\\", 11) == 0) return EXCEPTION_CONTINUE_SEARCH;
  std::printf("Exception %08lX at %p in %s (loaded at %p)\n", record.ExceptionCode, record.ExceptionAddress,
              module, region.AllocationBase);
  EndProcess("crashed");
  return EXCEPTION_CONTINUE_SEARCH;
}

LONG CALLBACK OnUnhandledException(EXCEPTION_POINTERS*) {
  EndProcess("crashed");
  return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

Watchdog::Watchdog() {
  AddVectoredExceptionHandler(TRUE, OnException);
  SetUnhandledExceptionFilter(OnUnhandledException);
}

void Watchdog::OnTestStart(const testing::TestInfo& test) {
  runningTest = &test;
  CreateTimerQueueTimer(&timer_, nullptr, OnTimeLimit, nullptr, kTimeLimitMs, 0, WT_EXECUTEONLYONCE);
}

void Watchdog::OnTestEnd(const testing::TestInfo&) {
  DeleteTimerQueueTimer(nullptr, timer_, INVALID_HANDLE_VALUE);
  runningTest = nullptr;
}
