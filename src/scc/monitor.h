#pragma once

#include <algorithm>
#include <mutex>

#include "platform/linkage.h"

/// A lock with a condition to wait for. It is not recursive, and holds no resource.
class Monitor {
 public:
  constexpr Monitor() = default;
  Monitor(const Monitor&) = delete;
  Monitor& operator=(const Monitor&) = delete;

  void lock() { AcquireSRWLockExclusive(&lock_); }
  void unlock() { ReleaseSRWLockExclusive(&lock_); }

  void NotifyAll() { WakeAllConditionVariable(&changed_); }

  /// Called with the lock held. False when the time ran out before the condition came true.
  template <class Condition>
  bool Wait(Condition isMet, DWORD milliseconds = INFINITE) {
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    while (!isMet()) {
      const DWORD remaining = milliseconds == INFINITE ? INFINITE : MillisecondsUntil(deadline);
      if (remaining == 0) return false;
      SleepConditionVariableSRW(&changed_, &lock_, remaining, 0);
    }
    return true;
  }

  static DWORD MillisecondsUntil(ULONGLONG deadline) {
    return static_cast<DWORD>(deadline - std::min(deadline, GetTickCount64()));
  }

 private:
  SRWLOCK lock_ = SRWLOCK_INIT;
  CONDITION_VARIABLE changed_ = CONDITION_VARIABLE_INIT;
};
