#include "host/vizi90/controls.h"

#include <array>
#include <atomic>
#include <ctime>

namespace host {
namespace {

struct CallCounter {
  std::atomic<unsigned> count;
  std::atomic<unsigned> failing;
  std::atomic<FaultTiming> timing;
};

std::array<CallCounter, static_cast<int>(CallKind::Allocation) + 1> counters;
std::atomic<std::int32_t> stoppedAt;
std::atomic<int> readSize;

CallCounter& CounterOf(CallKind kind) { return counters[static_cast<int>(kind)]; }

}  // namespace

KW_SIBLING_EXPORT void WINAPI host_FailNthCall(CallKind kind, unsigned n) {
  CallCounter& counter = CounterOf(kind);
  counter.failing = 0;
  counter.count = 0;
  counter.failing = n;
}

KW_SIBLING_EXPORT bool WINAPI host_ShouldFail(CallKind kind) {
  CallCounter& counter = CounterOf(kind);
  const unsigned call = ++counter.count;
  return call != 0 && call == counter.failing;
}

KW_SIBLING_EXPORT unsigned WINAPI host_CallCount(CallKind kind) { return CounterOf(kind).count; }

KW_SIBLING_EXPORT bool WINAPI host_CallHasFailed(CallKind kind) {
  const CallCounter& counter = CounterOf(kind);
  return counter.failing != 0 && counter.count >= counter.failing;
}

KW_SIBLING_EXPORT void WINAPI host_SetFaultTiming(CallKind kind, FaultTiming timing) {
  CounterOf(kind).timing = timing;
}

KW_SIBLING_EXPORT FaultTiming WINAPI host_FaultTimingOf(CallKind kind) { return CounterOf(kind).timing; }

KW_SIBLING_EXPORT void WINAPI host_SetLibraryReadSize(int bytes) { readSize = bytes; }

KW_SIBLING_EXPORT int WINAPI host_LibraryReadSize() { return readSize; }

KW_SIBLING_EXPORT void WINAPI host_SetClock(std::int32_t time) { stoppedAt = time; }

KW_SIBLING_EXPORT std::int32_t WINAPI host_Now() {
  const std::int32_t time = stoppedAt;
  return time ? time : static_cast<std::int32_t>(std::time(nullptr));
}

KW_SIBLING_EXPORT void WINAPI host_ResetControls() {
  for (CallCounter& counter : counters) {
    counter.count = counter.failing = 0;
    counter.timing = FaultTiming::BeforeEffect;
  }
  stoppedAt = 0;
  readSize = 0;
  host_SetPrinterFile(nullptr);
}

}  // namespace host
