#include "host/vizi90/controls.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <ctime>

namespace host {
namespace {

struct CallCounter {
  std::atomic<unsigned> count;
  std::atomic<unsigned> failing;
  std::atomic<bool> persists;  ///< Every call from the failing one on fails.
  std::atomic<bool> blinds;    ///< Once the failing call is made, every look-up fails.
  std::atomic<FaultTiming> timing;
};

std::array<CallCounter, static_cast<int>(CallKind::LookUp) + 1> counters;
std::atomic<std::int32_t> stoppedAt;
std::atomic<int> readSize;
std::atomic<int> createCut = -1;
std::atomic<bool> isLibraryBlindable;

CallCounter& CounterOf(CallKind kind) { return counters[static_cast<int>(kind)]; }

bool HasFailed(const CallCounter& counter) {
  return counter.failing != 0 && counter.count >= counter.failing;
}

void ChooseFailingCall(CallKind kind, unsigned n, bool persists) {
  CallCounter& counter = CounterOf(kind);
  counter.failing = 0;
  counter.count = 0;
  counter.persists = persists && n != 0;
  if (n == 0) counter.blinds = false;
  counter.failing = n;
}

/// A kind whose failed call hides what it did from the look-ups.
bool IsBlinded() {
  return std::any_of(counters.begin(), counters.end(),
                     [](const CallCounter& counter) { return counter.blinds && HasFailed(counter); });
}

}  // namespace

KW_SIBLING_EXPORT void WINAPI host_FailNthCall(CallKind kind, unsigned n) {
  ChooseFailingCall(kind, n, false);
}

KW_SIBLING_EXPORT void WINAPI host_FailFromNthCall(CallKind kind, unsigned n) {
  ChooseFailingCall(kind, n, true);
}

KW_SIBLING_EXPORT void WINAPI host_BlindLookUpsAfterFault(CallKind kind, bool blinds) {
  CounterOf(kind).blinds = blinds;
}

KW_SIBLING_EXPORT bool WINAPI host_ShouldFail(CallKind kind) {
  CallCounter& counter = CounterOf(kind);
  const unsigned call = ++counter.count;
  const unsigned failing = counter.failing;
  const bool fails = call != 0 && failing != 0 && (counter.persists ? call >= failing : call == failing);
  return fails || (kind == CallKind::LookUp && IsBlinded());
}

KW_SIBLING_EXPORT unsigned WINAPI host_CallCount(CallKind kind) { return CounterOf(kind).count; }

KW_SIBLING_EXPORT bool WINAPI host_CallHasFailed(CallKind kind) { return HasFailed(CounterOf(kind)); }

KW_SIBLING_EXPORT void WINAPI host_SetLibraryBlindable(bool blindable) { isLibraryBlindable = blindable; }

KW_SIBLING_EXPORT bool WINAPI host_LibraryIsBlinded() {
  const CallCounter& counter = CounterOf(CallKind::Library);
  return isLibraryBlindable && counter.blinds && HasFailed(counter);
}

KW_SIBLING_EXPORT void WINAPI host_SetFaultTiming(CallKind kind, FaultTiming timing) {
  CounterOf(kind).timing = timing;
}

KW_SIBLING_EXPORT FaultTiming WINAPI host_FaultTimingOf(CallKind kind) { return CounterOf(kind).timing; }

KW_SIBLING_EXPORT void WINAPI host_SetLibraryReadSize(int bytes) { readSize = bytes; }

KW_SIBLING_EXPORT int WINAPI host_LibraryReadSize() { return readSize; }

KW_SIBLING_EXPORT void WINAPI host_SetLibraryCreateCut(int bytes) { createCut = bytes; }

KW_SIBLING_EXPORT int WINAPI host_LibraryCreateCut() { return createCut; }

KW_SIBLING_EXPORT void WINAPI host_SetClock(std::int32_t time) { stoppedAt = time; }

KW_SIBLING_EXPORT std::int32_t WINAPI host_Now() {
  const std::int32_t time = stoppedAt;
  return time ? time : static_cast<std::int32_t>(std::time(nullptr));
}

KW_SIBLING_EXPORT void WINAPI host_ResetControls() {
  for (CallCounter& counter : counters) {
    counter.count = counter.failing = 0;
    counter.persists = counter.blinds = false;
    counter.timing = FaultTiming::BeforeEffect;
  }
  stoppedAt = 0;
  readSize = 0;
  createCut = -1;
  isLibraryBlindable = false;
  host_SetPrinterFile(nullptr);
}

}  // namespace host
