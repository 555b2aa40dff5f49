// Tells the status of files: from the table where the state of the connection and the flags allow it, and
// otherwise from the provider.

#include <algorithm>

#include "base/string_table.h"
#include "resources/scc/scc_ids.h"
#include "scc/operations/provider_statuses.h"
#include "scc/refresh_context.h"
#include "scc/status/status_text.h"

namespace {

template <class T>
T* ElementOf(T* const* array, std::size_t index) {
  return array ? array[index] : nullptr;
}

void HandOutVersion(char* buffer, std::string_view version) {
  if (buffer) CopyText({buffer, kSccVersionSize}, version);
}

/// A caller's question. Every array but `statuses` may be null, and so may its elements.
struct StatusRequest {
  FileSpan files;
  UINT query;
  SccStatus* statuses;
  char** versions;
  SccNames libraries = nullptr;
  SccNames entries = nullptr;
};

/// A file of the request that the provider has answered about.
struct AskedFile : ProviderStatus {
  std::size_t index;
  bool isCompared = false;  ///< A difference test has decided.
};

class StatusQuery {
 public:
  StatusQuery(CSccManager& manager, const StatusRequest& request) : manager_(manager), request_(request) {}

  /// Answers every file of the request. `providerQuery` are the flags with which the provider is asked.
  HRESULT Run(UINT providerQuery);

  std::vector<AskedFile>& asked() { return asked_; }

 private:
  std::size_t AnswerWhileFresh(std::size_t first);
  HRESULT AnswerFromTable(bool queuesTheRest);
  void Ask(std::size_t first, std::size_t count, UINT providerQuery);

  CSccManager& manager_;
  const StatusRequest& request_;
  std::vector<AskedFile> asked_;
  HRESULT result_ = S_OK;
  SccFreshness freshness_{false};
};

HRESULT StatusQuery::Run(UINT providerQuery) {
  const SccRefreshState state = manager_.refresh().state();
  if (state == SccRefreshState::None || !request_.statuses) return E_FAIL;
  // Whatever goes wrong from here on, no file is left looking as if it were not controlled.
  std::fill_n(request_.statuses, request_.files.size(), kSccInvalid);
  // Every file of one query is as fresh as the clock said when the query came, by the rate set then.
  const SccClockBatch clock;
  freshness_ = manager_.FreshnessRule(state != SccRefreshState::Offline);

  if (state == SccRefreshState::Offline) return AnswerFromTable(false);
  if (state == SccRefreshState::Refreshing && !(request_.query & kSccQueryDuringRefresh))
    return AnswerFromTable(true);

  if (request_.query & kSccQueryAskProvider) {
    Ask(0, request_.files.size(), providerQuery);
  } else {
    for (std::size_t i = 0; (i = AnswerWhileFresh(i)) < request_.files.size(); ++i) Ask(i, 1, providerQuery);
  }
  return result_;
}

/// The index of the first file from `first` on that the table cannot answer.
std::size_t StatusQuery::AnswerWhileFresh(std::size_t first) {
  const auto answer = [&](std::size_t index, const SccStatusEntry* entry) {
    SccStatus status;
    if (!request_.files[index] ||
        FAILED(AnswerFromEntry(entry, freshness_, &status, ElementOf(request_.versions, index))))
      return false;
    request_.statuses[index] = status;
    return true;
  };
  return manager_.statuses().ReadEach(request_.files, first, answer);
}

HRESULT StatusQuery::AnswerFromTable(bool queuesTheRest) {
  HRESULT result = S_OK;
  for (std::size_t i = 0; (i = AnswerWhileFresh(i)) < request_.files.size(); ++i) {
    result = manager_.PeekStatus(request_.files[i], &request_.statuses[i], ElementOf(request_.versions, i));
    if (queuesTheRest)
      manager_.refresh().Queue({request_.files[i], std::string(TextOf(ElementOf(request_.libraries, i))),
                                std::string(TextOf(ElementOf(request_.entries, i)))});
  }
  return request_.files.size() == 1 ? result : S_OK;
}

void StatusQuery::Ask(std::size_t first, std::size_t count, UINT providerQuery) {
  std::size_t index = first;
  for (ProviderStatus& answer : AskProvider(manager_, request_.files.subspan(first, count), providerQuery)) {
    request_.statuses[index] = answer.status;
    HandOutVersion(ElementOf(request_.versions, index), answer.recordedVersion);
    if (answer.isAnswered)
      asked_.push_back({std::move(answer), index});
    else
      result_ = E_FAIL;
    ++index;
  }
}

/// Settles the differences that the provider's answers leave open, and records the outcome.
class DifferencePass {
 public:
  DifferencePass(CSccManager& manager, SccOperations& operations, const StatusRequest& request, UINT strategy)
      : manager_(manager), operations_(operations), request_(request), strategy_(strategy) {}

  void Run(std::vector<AskedFile>& files);

 private:
  bool AnswerFromTableInstead(const AskedFile& file);
  void Compare(AskedFile& file);
  std::optional<std::string_view> VersionToStore(const AskedFile& file, bool isKnown) const;
  void Store(const AskedFile& file);

  bool HoldsRevision(const AskedFile& file) const {
    return (strategy_ & kSccDiffVersionNumber) && !(file.status & kSccOutOfDate);
  }
  bool IsProvenCurrent(const AskedFile& file) const {
    return HoldsRevision(file) && file.isCompared && !file.revision.empty();
  }

  CSccManager& manager_;
  SccOperations& operations_;
  const StatusRequest& request_;
  UINT strategy_;
};

void DifferencePass::Run(std::vector<AskedFile>& files) {
  const ProviderPtr provider = manager_.provider();
  const bool misreports = provider && provider->Has(kQuirkMisreportsOwnCheckouts);
  for (AskedFile& file : files) {
    if (RefreshContext::IsCancelled()) return;
    if (misreports && AnswerFromTableInstead(file)) continue;
    Compare(file);
    request_.statuses[file.index] = file.status;
    if ((request_.query & kSccQueryUpdateCache) && !RefreshContext::IsCancelled()) Store(file);
  }
}

bool DifferencePass::AnswerFromTableInstead(const AskedFile& file) {
  if (file.status == kSccInvalid || !(file.status & kSccOutByUser)) return false;
  const auto known = manager_.statuses().Find(request_.files[file.index]);
  if (known) request_.statuses[file.index] = known->status;
  return known.has_value();
}

void DifferencePass::Compare(AskedFile& file) {
  if (file.status == kSccInvalid || !(file.status & kSccDiffNotDone)) return;
  file.status &= ~kSccDiffNotDone;
  if ((file.status & (kSccOutByUser | kSccDeleted)) || (request_.query & kSccQueryNeverOutOfDate)) return;
  file.isCompared = SUCCEEDED(operations_.DIFF2002(
      request_.files[file.index], ElementOf(request_.libraries, file.index),
      ElementOf(request_.entries, file.index), (strategy_ & ~kSccDiffVersionNumber) | kSccDiffStatusIsCurrent,
      &file.status, nullptr));
}

std::optional<std::string_view> DifferencePass::VersionToStore(const AskedFile& file, bool isKnown) const {
  if (strategy_ & kSccDiffVersionNumber) {
    // A recorded revision stands for "same" in every later query, so an undecided file gets none.
    const bool isFirstSeen = !isKnown && HoldsRevision(file) && !(file.status & kSccDiffNotDone);
    if (isFirstSeen || IsProvenCurrent(file)) return file.revision;
  } else if (file.status == kSccNotControlled ||
             (file.status != kSccInvalid && (file.status & kSccDeleted))) {
    return "";
  }
  return SccStatusTable::kKeep;
}

void DifferencePass::Store(const AskedFile& file) {
  const std::string name = request_.files[file.index];
  const bool isKnown = manager_.statuses().Find(name).has_value();
  char* const version = ElementOf(request_.versions, file.index);
  if (HoldsRevision(file)) HandOutVersion(version, file.revision);
  if (!manager_.statuses().Store(name, file.status, VersionToStore(file, isKnown))) {
    WriteLog(LogLevel::Normal, PaneAction::Write,
             FormatText(isKnown ? IDS_SCC_DIFF_SET_FAILED : IDS_SCC_DIFF_CREATE_FAILED, name));
    return;
  }

  const char* library = ElementOf(request_.libraries, file.index);
  const char* entry = ElementOf(request_.entries, file.index);
  std::string recorded;
  if (IsProvenCurrent(file) && library && entry) {
    recorded = operations_.RecordVersion(library, entry, file.revision).value_or("");
    // A cached revision stands for what the library holds, so one that it did not take is not cached.
    if (recorded != file.revision) {
      manager_.statuses().Store(name, file.status, recorded);
      HandOutVersion(version, recorded);
    }
  }
  if (manager_.settings().logLevel() >= static_cast<int>(LogLevel::Trace))
    WriteLog(LogLevel::Trace, PaneAction::Skip,
             LoadText(IDS_SCC_DIFF_STORED) + name + SccStatusText(file.status) +
                 (recorded.empty() ? "" : LoadText(IDS_SCC_DIFF_VERSION) + recorded));
}

}  // namespace

HRESULT SccOperations::Status2002(LONG count, Names files, UINT query, SccStatus* statuses, char** versions,
                                  char** revisions) {
  return Guarded([&] {
    const StatusRequest request{FilesOf(count, files), query, statuses, versions};
    StatusQuery statusQuery(manager_, request);
    const HRESULT result = statusQuery.Run(query);
    for (const AskedFile& file : statusQuery.asked())
      HandOutVersion(ElementOf(revisions, file.index), file.revision);
    return result;
  });
}

HRESULT SccOperations::StatusAndDiff2002(LONG count, Names files, Names libraries, Names entries, UINT query,
                                         UINT strategy, SccStatus* statuses, char** versions) {
  return Guarded([&] {
    const StatusRequest request{FilesOf(count, files), query, statuses, versions, libraries, entries};
    strategy = StrategyInEffect(strategy);
    StatusQuery statusQuery(manager_, request);
    const HRESULT result =
        statusQuery.Run(strategy & kSccDiffVersionNumber ? UINT{kSccQueryCompareVersions} : 0);
    DifferencePass(manager_, *this, request, strategy).Run(statusQuery.asked());
    return result;
  });
}

HRESULT SccOperations::SccQueryInfoBatch(LONG count, Names files, SccStatus* statuses) {
  if (!statuses) return E_FAIL;
  return Guarded([&] {
    const ProviderPtr provider = QueryableProvider(manager_);
    return RunInBatches(manager_, FilesOf(count, files), [&](const FileBatch& batch) {
      const SccResult result =
          provider->Call(provider->entries().queryInfo, batch.count, batch.names, batch.SliceOf(statuses));
      return InvalidateOnFailure(result, batch, statuses) == SccResult::Ok ? S_OK : E_FAIL;
    });
  });
}
