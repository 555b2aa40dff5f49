/*
 * Guards the providers and the local files with one monitor over two tenancies, a count of waiting
 * commands and a queue of actions. A thread comes in through EnterProviders and goes out through
 * LeaveProviders, which runs the queued actions before it gives the gate up. Threads with an
 * active RefreshContext yield to waiting commands and take the gate before they claim files, while
 * other threads claim files on their own.
 */
#include "scc/provider/provider_gate.h"

#include <vector>

#include "api/scc_session.h"
#include "base/result.h"
#include "scc/monitor.h"
#include "scc/refresh_context.h"

namespace {

/// Something that one thread at a time holds, any number of times.
struct Tenancy {
  bool IsMine() const { return depth > 0 && thread == GetCurrentThreadId(); }
  bool IsAvailable() const { return depth == 0 || IsMine(); }

  void Take() {
    thread = GetCurrentThreadId();
    ++depth;
  }

  DWORD thread = 0;
  int depth = 0;
};

constinit Monitor monitor;
constinit Tenancy providers;
constinit Tenancy localFiles;
constinit int waitingCommands = 0;
constinit std::vector<std::function<void()>> dueActions;

constexpr DWORD kPaintIntervalMs = 50;

void PaintWindows() {
  MSG message;
  while (PeekMessageA(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageA(&message);
}

/// Waits in short spells and paints the thread's windows between them, so that they do not look hung.
template <class Condition>
bool WaitPainting(std::unique_lock<Monitor>& lock, Condition isMet, DWORD milliseconds) {
  const ULONGLONG deadline = GetTickCount64() + milliseconds;
  for (;;) {
    const DWORD remaining = milliseconds == INFINITE ? INFINITE : Monitor::MillisecondsUntil(deadline);
    if (monitor.Wait(isMet, std::min(remaining, kPaintIntervalMs))) return true;
    // A wait of 120 ms runs as spells of about 50, 50 and 20. INFINITE stays above the interval,
    // so it never ends here.
    if (remaining <= kPaintIntervalMs) return false;
    // The monitor is released for painting, because window procedures run in there and may pass
    // the gate themselves, and other threads must be able to leave.
    lock.unlock();
    PaintWindows();
    lock.lock();
  }
}

bool EnterProviders(DWORD milliseconds, ProviderGate::WhileWaiting whileWaiting) {
  std::unique_lock lock(monitor);
  if (RefreshContext::IsActive()) {
    // A refresh that is already inside may pass again even while commands wait. Holding it back
    // would block it for good, since the commands wait for it to leave.
    const auto isTurn = [] { return providers.IsMine() || (providers.depth == 0 && waitingCommands == 0); };
    const bool inTime = monitor.Wait([&] { return isTurn() || RefreshContext::IsCancelled(); }, milliseconds);
    if (!inTime || RefreshContext::IsCancelled()) return false;
  } else {
    ++waitingCommands;
    const auto isAvailable = [] { return providers.IsAvailable(); };
    const bool inTime = whileWaiting == ProviderGate::WhileWaiting::Paint
                            ? WaitPainting(lock, isAvailable, milliseconds)
                            : monitor.Wait(isAvailable, milliseconds);
    --waitingCommands;
    if (!inTime) return false;
  }
  providers.Take();
  return true;
}

bool EnterProviders(DWORD milliseconds) {
  return EnterProviders(milliseconds, ProviderGate::WhileWaiting::Block);
}

void LeaveProviders() {
  std::unique_lock lock(monitor);
  // Actions run unlocked but with the gate still held, so one that passes it goes to depth 2 and
  // does not drain the queue again. What they queue meanwhile is taken by the next round.
  while (providers.depth == 1 && !dueActions.empty()) {
    auto actions = std::exchange(dueActions, {});
    lock.unlock();
    for (auto& action : actions) Guarded(std::exchange(action, nullptr));
    lock.lock();
  }
  if (--providers.depth == 0) monitor.NotifyAll();
}

bool ClaimFiles(DWORD milliseconds) {
  const std::lock_guard lock(monitor);
  if (!monitor.Wait([] { return localFiles.IsAvailable(); }, milliseconds)) return false;
  localFiles.Take();
  return true;
}

/// A refresh passes the gate first, so that it never waits for anything while a command waits for the files.
bool ClaimFilesForRefresh() {
  // On success the gate stays held, and the destructor of the claim leaves it.
  if (!EnterProviders(INFINITE)) return false;
  if (ClaimFiles(0)) return true;
  LeaveProviders();
  return false;
}

}  // namespace

ProviderGate::ProviderGate(DWORD milliseconds, WhileWaiting whileWaiting)
    : isPassed_(EnterProviders(milliseconds, whileWaiting)) {}

ProviderGate::~ProviderGate() {
  if (isPassed_) LeaveProviders();
}

void ProviderGate::WhenVacant(std::function<void()> action) {
  {
    const std::lock_guard lock(monitor);
    dueActions.push_back(std::move(action));
    if (providers.depth > 0) return;
    providers.Take();
  }
  LeaveProviders();
}

void ProviderGate::WakeWaiters() {
  const std::lock_guard lock(monitor);
  monitor.NotifyAll();
}

SccLocalFilesClaim::SccLocalFilesClaim()
    : isGranted_(RefreshContext::IsActive() ? ClaimFilesForRefresh() : ClaimFiles(INFINITE)) {}

SccLocalFilesClaim::~SccLocalFilesClaim() {
  if (!isGranted_) return;
  {
    const std::lock_guard lock(monitor);
    if (--localFiles.depth == 0) monitor.NotifyAll();
  }
  if (RefreshContext::IsActive()) LeaveProviders();
}
