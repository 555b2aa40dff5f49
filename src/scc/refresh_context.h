#pragma once

#include <atomic>

#include "base/scope_guards.h"

/// Marks the calling thread, for a scope, as one that refreshes statuses in the background. Such a thread
/// shows no window, and once its refresh is cancelled it reaches neither a provider nor the status table.
class [[nodiscard]] RefreshContext : ScopedValue<const std::atomic<bool>*> {
 public:
  explicit RefreshContext(const std::atomic<bool>& cancelled) : ScopedValue(cancelled_, &cancelled) {}

  static bool IsActive() { return cancelled_ != nullptr; }
  static bool IsCancelled() { return cancelled_ && *cancelled_; }

 private:
  static inline thread_local const std::atomic<bool>* cancelled_ = nullptr;
};
