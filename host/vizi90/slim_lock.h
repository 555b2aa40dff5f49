#pragma once

#include <mutex>

#include "platform/linkage.h"

namespace host {

/// A mutex that needs neither construction nor destruction, so it works while modules load and unload.
class SlimLock {
 public:
  void lock() { AcquireSRWLockExclusive(&lock_); }
  void unlock() { ReleaseSRWLockExclusive(&lock_); }

 private:
  SRWLOCK lock_ = SRWLOCK_INIT;
};

}  // namespace host
