#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "api/source_control.h"
#include "base/handles.h"
#include "scc/monitor.h"

/// A file whose status is wanted. The library and the export file name are those of a library entry.
struct RefreshRequest {
  std::string file;
  std::string library;
  std::string entry;
};

/// The state of a connection and its background refresh. Names are gathered until a second brings no new
/// one, and are then refreshed in batches through the owner's `StatusAndDiff2002`. Any thread may use it.
class SccRefreshWatcher {
 public:
  /// Each thread holds a reference to the owner, and so to this part of it.
  SccRefreshWatcher(ISccSourceControl& owner, IUB_Environment& environment)
      : owner_(owner), environment_(environment) {}

  SccStateBlock& stateBlock() { return block_; }
  SccRefreshState state() const;

  /// `state` is `Idle` for a session, and otherwise `Offline` or `None`. No refresh may be under way.
  void SetConnection(SccRefreshState state, SccSession* session);

  void Control(RefreshCommand command);

  /// Has the file refreshed soon. False when it is already part of this refresh, or there can be none.
  bool Queue(RefreshRequest request);

  /// Refreshes the files on the calling thread; false unless the connection is idle.
  bool RefreshNow(std::vector<RefreshRequest> requests);

  /// Cancels the refresh, and lets none start until `SetConnection`. Waits a limited time for its threads,
  /// after calling `announceWait` when one of them may be busy; false when one is still at work.
  bool Stop(const std::function<void()>& announceWait);

  void Hold();
  void ReleaseHold();

  std::uint16_t progress() const { return progress_; }
  void SetProgress(std::uint16_t percent) { progress_ = percent; }

  HANDLE workerThread() const;
  void SetWorkerThread(HANDLE thread);

 private:
  enum class Stage { None, Gathering, Running };

  /// The time from `SetConnection` to `Stop`. A thread that outlives its term changes nothing any more.
  struct Term {
    std::atomic<bool> isOver = false;
    bool hasRun = false;
    int activeRuns = 0;
  };
  using TermPtr = std::shared_ptr<Term>;

  // These are called with the lock held.
  bool CanRefresh() const { return term_ != nullptr; }
  void SetState(SccRefreshState state);
  void SetStage(Stage stage);
  bool StartThread(void (SccRefreshWatcher::*body)(const TermPtr&));
  bool Scc_StartWatcher();
  void StartRun(std::unique_lock<Monitor>& lock);
  void BeginRun();
  bool Add(RefreshRequest request);
  void DropQueue();

  void Scc_WatcherThreadProc(const TermPtr& term);
  void Scc_RefreshThreadProc(const TermPtr& term);
  void Scc_RefreshStatuses(const Term& term, std::size_t& refreshed);
  void RefreshBatch(const std::vector<RefreshRequest>& batch);

  ISccSourceControl& owner_;
  IUB_Environment& environment_;
  std::atomic<std::uint16_t> progress_ = 0;

  mutable Monitor lock_;
  SccStateBlock block_{};  ///< Shows `state_`, or `Refreshing` while there is a hold.
  SccRefreshState state_ = SccRefreshState::None;
  Stage stage_ = Stage::None;
  int holds_ = 0;
  TermPtr term_;
  std::deque<RefreshRequest> pending_;
  std::unordered_set<std::string> names_;  ///< Of the pending files and those that this run has done.
  std::vector<KernelHandle> threads_;
  KernelHandle worker_;
};
