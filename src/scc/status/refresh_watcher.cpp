/*
 * Gathers file names and refreshes their statuses in batches, away from the caller where the
 * provider allows it. Queue and Control start a watcher thread, which waits until the names settle
 * and then calls StartRun; RefreshNow skips the gathering. One lock guards the queue, the stage
 * and the state, and is released while a batch is with the provider. Each thread keeps its own
 * pointer to the term in which it began, so that Stop can end the term, and SetConnection begin
 * another, while an old thread is still on its way out.
 */
#include "scc/status/refresh_watcher.h"

#include "api/events.h"
#include "base/interface_ptr.h"
#include "base/result.h"
#include "base/text.h"
#include "platform/system_services.h"
#include "scc/background_thread.h"
#include "scc/provider/provider_gate.h"
#include "scc/refresh_context.h"
#include "scc/settings/settings.h"

namespace {

using enum SccRefreshState;

constexpr DWORD kSettleMs = 1000;

// Only a timeout counts as still running, so a wait that fails counts as ended. With no time
// given, this just polls.
bool HasEnded(const KernelHandle& thread, DWORD milliseconds = 0) {
  return WaitForSingleObject(thread.get(), milliseconds) != WAIT_TIMEOUT;
}

const char* TextOrNull(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

void AnnounceRefresh(IUB_Environment& environment) {
  sys_PostHostMessage(&environment, kMessageSourceControlChanged, kSourceControlTitleOnly);
}

}  // namespace

SccRefreshState SccRefreshWatcher::state() const {
  const std::lock_guard lock(lock_);
  return block_.state;
}

// A session gets a new term. Without one the term is null, and Queue, Control and RefreshNow then
// refuse to do anything.
void SccRefreshWatcher::SetConnection(SccRefreshState state, SccSession* session) {
  TermPtr term = session ? std::make_shared<Term>() : nullptr;
  std::unique_lock lock(lock_);
  // The painters name the provider in their titles until they hear that the connection has ended.
  const bool ends = state == None && block_.state != None;
  term_ = std::move(term);
  // SetState reads the session to decide what to show, so the session must be in place first.
  block_.session = session;
  SetState(state);
  lock.unlock();
  if (ends) AnnounceRefresh(environment_);
}

// End during a run changes only the state, and the run goes on. While names are still being
// gathered, it sends the watcher thread home but leaves the names pending for the next start.
void SccRefreshWatcher::Control(RefreshCommand command) {
  std::unique_lock lock(lock_);
  if (!CanRefresh()) return;
  switch (command) {
    case RefreshCommand::Begin: Scc_StartWatcher(); break;
    case RefreshCommand::Run:
      if (stage_ == Stage::Gathering) StartRun(lock);
      break;
    case RefreshCommand::End:
      if (stage_ == Stage::Gathering) SetStage(Stage::None);
      SetState(Idle);
      break;
    case RefreshCommand::Queue:
      if (block_.state != Idle || !Scc_StartWatcher()) break;
      lock.unlock();
      AnnounceRefresh(environment_);
      break;
  }
}

bool SccRefreshWatcher::Queue(RefreshRequest request) {
  const std::lock_guard lock(lock_);
  if (!CanRefresh()) return false;
  const bool isNew = Add(std::move(request));
  // The refresh that the caller saw may have ended since.
  if (stage_ == Stage::None) Scc_StartWatcher();
  return isNew;
}

// The stage is tested as well as the state, because End can show `Idle` while a run is still at
// work. BeginRun comes before the unlock, so that no other caller can start a second run in
// between.
bool SccRefreshWatcher::RefreshNow(std::vector<RefreshRequest> requests) {
  std::unique_lock lock(lock_);
  if (!CanRefresh() || block_.state != Idle || stage_ != Stage::None) return false;
  for (RefreshRequest& request : requests) Add(std::move(request));
  BeginRun();
  // Stop may take `term_` away once the lock is released, so the run needs its own pointer.
  const TermPtr term = term_;
  lock.unlock();

  AnnounceRefresh(environment_);
  Scc_RefreshThreadProc(term);
  return true;
}

// The first call takes the term out, so a second one returns true at once without waiting.
bool SccRefreshWatcher::Stop(const std::function<void()>& announceWait) {
  std::unique_lock lock(lock_);
  const TermPtr term = std::exchange(term_, nullptr);
  const KernelHandle worker = std::move(worker_);
  if (!term) return true;
  const std::vector<KernelHandle> threads = std::exchange(threads_, {});
  // Must be read before SetState below overwrites `state_`. A watcher that only gathers is not
  // busy, since it wakes as soon as the term ends.
  const bool mayBeBusy = state_ != Idle && (term->hasRun || worker);
  // Set before DropQueue, whose notification wakes the watcher thread to test this flag.
  term->isOver = true;
  DropQueue();
  SetState(Idle);
  progress_ = 0;
  lock.unlock();

  ProviderGate::WakeWaiters();
  if (mayBeBusy) Guarded(announceWait);

  // All waits share this one deadline: if the first thread uses up 3 of 10 seconds, 7 are left for
  // the rest.
  const ULONGLONG deadline = GetTickCount64() + kProviderPatienceMs;
  const auto endsInTime = [deadline](const KernelHandle& thread) {
    return !thread || HasEnded(thread, Monitor::MillisecondsUntil(deadline));
  };
  if (!std::ranges::all_of(threads, endsInTime) || (mayBeBusy && !endsInTime(worker))) return false;
  lock.lock();
  // A run on a caller's own thread, as from RefreshNow, has no handle in `threads`; only this
  // count tells when it is done.
  return lock_.Wait([&] { return term->activeRuns == 0; }, Monitor::MillisecondsUntil(deadline));
}

// Holds are counted, so each needs its own ReleaseHold. A hold keeps the watcher thread from
// starting a run but does not stop one under way.
void SccRefreshWatcher::Hold() {
  const std::lock_guard lock(lock_);
  ++holds_;
  SetState(state_);
}

void SccRefreshWatcher::ReleaseHold() {
  const std::lock_guard lock(lock_);
  --holds_;
  SetState(state_);
}

HANDLE SccRefreshWatcher::workerThread() const {
  const std::lock_guard lock(lock_);
  return worker_.get();
}

// Takes ownership of the handle; workerThread lends it out without giving it up.
void SccRefreshWatcher::SetWorkerThread(HANDLE thread) {
  const std::lock_guard lock(lock_);
  static_cast<void>(worker_.release());  // The caller has closed it.
  worker_ = KernelHandle(thread);
}

void SccRefreshWatcher::SetState(SccRefreshState state) {
  state_ = state;
  block_.state = holds_ > 0 && block_.session ? Refreshing : state;
}

void SccRefreshWatcher::SetStage(Stage stage) {
  stage_ = stage;
  lock_.NotifyAll();
}

// False also when something throws on the way. Handles of threads that have ended are dropped
// here, so the list does not grow with every refresh.
bool SccRefreshWatcher::StartThread(void (SccRefreshWatcher::*body)(const TermPtr&)) {
  return Guarded(false, [&] {
    std::erase_if(threads_, [](const KernelHandle& thread) { return HasEnded(thread); });
    // The place is made before the thread starts, so that a failed allocation cannot lose the
    // handle of a running thread. If the start fails, an empty handle stays behind, which Stop
    // skips.
    KernelHandle& thread = threads_.emplace_back();
    thread = StartBackgroundThread(
        [this, body, term = term_, owner = UB_InterfacePtr(&owner_)] { (this->*body)(term); });
    return static_cast<bool>(thread);
  });
}

bool SccRefreshWatcher::Scc_StartWatcher() {
  if (stage_ == Stage::None) {
    if (!StartThread(&SccRefreshWatcher::Scc_WatcherThreadProc)) return false;
    SetStage(Stage::Gathering);
  }
  SetState(Refreshing);
  return true;
}

// For a provider that is not multi-threaded, the run takes place right here, and the lock is no
// longer held on return. Callers must therefore touch no guarded member afterwards.
void SccRefreshWatcher::StartRun(std::unique_lock<Monitor>& lock) {
  if (!FetchValue(&owner_, &ISccSourceControl::IsMultiThreaded)) {
    BeginRun();
    const TermPtr term = term_;
    lock.unlock();
    Scc_RefreshThreadProc(term);
  } else if (StartThread(&SccRefreshWatcher::Scc_RefreshThreadProc)) {
    // The new thread cannot count its run down before this counts it up, since that needs the lock
    // held here.
    BeginRun();
  } else {
    // Without a thread nothing would empty the queue, so its names are given up and may be queued
    // again.
    DropQueue();
    SetState(Idle);
  }
}

// Each call must be matched by one Scc_RefreshThreadProc, which counts the run down; otherwise
// Stop waits until its deadline.
void SccRefreshWatcher::BeginRun() {
  term_->hasRun = true;
  ++term_->activeRuns;
  SetStage(Stage::Running);
  SetState(Refreshing);
}

// Names are compared in lower case, so "A.C" is refused after "a.c", even when "a.c" has already
// been refreshed in this run.
bool SccRefreshWatcher::Add(RefreshRequest request) {
  request.file = ToLower(request.file);
  if (names_.contains(request.file)) return false;
  pending_.push_back(std::move(request));
  names_.insert(pending_.back().file);
  return true;
}

void SccRefreshWatcher::DropQueue() {
  pending_.clear();
  names_.clear();
  SetStage(Stage::None);
}

// Five names that arrive at once take two waits: the first raises `gathered` from 0 to 5, and the
// second finds still 5 and lets the run start. The wait ends early, and the thread with it, when
// the term is over or the stage changes.
void SccRefreshWatcher::Scc_WatcherThreadProc(const TermPtr& term) {
  std::unique_lock lock(lock_);
  std::size_t gathered = 0;
  do {
    if (lock_.Wait([&] { return term->isOver || stage_ != Stage::Gathering; }, kSettleMs)) return;
  } while (std::exchange(gathered, pending_.size()) < pending_.size() || holds_ > 0);
  StartRun(lock);
}

void SccRefreshWatcher::Scc_RefreshThreadProc(const TermPtr& term) {
  // Lets code further down this thread ask whether the refresh was cancelled, as
  // SccStatusTable::Store does.
  const RefreshContext context(term->isOver);
  std::size_t refreshed = 0;
  const bool isComplete = SUCCEEDED(Guarded([&] { Scc_RefreshStatuses(*term, refreshed); }));

  const std::lock_guard lock(lock_);
  if (!term->isOver) {
    // A run that failed has left the stage at `Running`, which would keep any later refresh from
    // starting.
    if (!isComplete) DropQueue();
    PostMessageA(environment_.frameWindow, kMessageStatusRefreshed, 0, static_cast<LPARAM>(refreshed));
    progress_ = 0;
    // A name queued since the run emptied the queue has begun a new gathering stage, whose state
    // must stay.
    if (stage_ == Stage::None) SetState(Idle);
  }
  --term->activeRuns;
  lock_.NotifyAll();
}

void SccRefreshWatcher::Scc_RefreshStatuses(const Term& term, std::size_t& refreshed) {
  const std::size_t batchSize = BatchSizeOf(Query<ISccSettings>(&owner_).get());
  std::unique_lock lock(lock_);
  while (!term.isOver && !pending_.empty()) {
    // Counts names that came during the run too. With 50 of 200 done, progress is 25; if 100 more
    // arrive, the next 50 make it 100 * 100 / 300 = 33.
    const std::size_t total = refreshed + pending_.size();
    const auto end = pending_.begin() + std::min(batchSize, pending_.size());
    const std::vector<RefreshRequest> batch(std::move_iterator(pending_.begin()), std::move_iterator(end));
    pending_.erase(pending_.begin(), end);

    // Queue can add names and Stop can end the term while the provider works.
    lock.unlock();
    RefreshBatch(batch);
    lock.lock();

    refreshed += batch.size();
    if (!term.isOver) progress_ = static_cast<std::uint16_t>(refreshed * 100 / total);
  }
  // The queue was seen empty under this very lock, so a name that comes now starts the next refresh.
  if (term.isOver) return;
  DropQueue();
  SetState(RefreshEnded);
}

// The arrays point into the strings of `batch`, which must stay unchanged until the call returns.
// The flags ask for the cache to be updated, so the statuses returned here are not read.
void SccRefreshWatcher::RefreshBatch(const std::vector<RefreshRequest>& batch) {
  std::vector<const char*> files, libraries, entries;
  for (const RefreshRequest& request : batch) {
    files.push_back(request.file.c_str());
    libraries.push_back(TextOrNull(request.library));
    entries.push_back(TextOrNull(request.entry));
  }
  std::vector<SccStatus> statuses(batch.size());
  Query<ISccOperations>(&owner_)->StatusAndDiff2002(
      static_cast<LONG>(batch.size()), files.data(), libraries.data(), entries.data(),
      kSccQueryAskProvider | kSccQueryUpdateCache | kSccQueryDuringRefresh, kSccDiffConfigured,
      statuses.data(), nullptr);
}
