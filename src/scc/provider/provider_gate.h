#pragma once

#include <functional>

#include "base/scope_guards.h"

/// How long the user-interface thread waits for a provider that another thread is in, where it can go on
/// without it.
inline constexpr DWORD kProviderPatienceMs = 5000;

/// Lets one thread at a time into the providers. There is one gate in the process, because a late thread of
/// an ended connection may still be in the very DLL that the next connection loads. A thread may pass it
/// several times over, and a refresh lets every other thread go first.
class [[nodiscard]] ProviderGate : ScopeGuard {
 public:
  /// What the waiting thread does meanwhile: a thread with windows paints them.
  enum class WhileWaiting { Block, Paint };

  explicit ProviderGate(DWORD milliseconds = INFINITE, WhileWaiting whileWaiting = WhileWaiting::Block);
  ~ProviderGate();

  /// False when the time ran out, or the calling thread's refresh is cancelled.
  explicit operator bool() const { return isPassed_; }

  /// Runs the action behind the gate: at once when nobody is there, otherwise on the thread that is, as it
  /// leaves and before any other gets in.
  static void WhenVacant(std::function<void()> action);

  /// Has the waiting refreshes look whether they are cancelled.
  static void WakeWaiters();

 private:
  bool isPassed_;
};
