#include "scc/operations/provider_statuses.h"

#include "base/string_table.h"
#include "resources/scc/scc_ids.h"
#include "scc/operations/revision_callback.h"
#include "scc/operations/revision_request.h"
#include "scc/refresh_context.h"
#include "scc/status/status_text.h"

namespace {

bool IsTraced(const CSccManager& manager) {
  return manager.settings().logLevel() >= static_cast<int>(LogLevel::Trace);
}

/// A cancelled refresh is refused everything, which is no news.
void LogError(const std::string& text) {
  if (!RefreshContext::IsCancelled())
    WriteLog(LogLevel::Normal, PaneAction::Write, LoadText(IDS_SCC_STATUS_ERROR) + text);
}

void FetchStatuses(CSccManager& manager, FileSpan files, bool wantsRevisions,
                   std::span<ProviderStatus> answers) {
  const ProviderPtr provider = QueryableProvider(manager);
  const bool isExtended =
      wantsRevisions && FetchValue(manager.operations(), &ISccOperations::ProbeQueryInfoEx);
  RevisionRequest request(manager.environment().pool, static_cast<LONG>(files.size()));

  RunInBatches(manager, files, [&](const FileBatch& batch) {
    std::vector<SccStatus> statuses(batch.count);
    const SccResult result =
        isExtended ? RevisionReceiver(*provider, SccExKind::Query, *request.block(), batch)
                         .Call(provider->entries().queryInfoEx, batch.count, batch.names, statuses.data())
                   : provider->Call(provider->entries().queryInfo, batch.count, batch.names, statuses.data());
    if (result != SccResult::Ok) {
      LogError(Format("%s RC=%ld", isExtended ? "SccQueryInfoEx" : "SccQueryInfo", result));
      return E_FAIL;
    }
    for (LONG i = 0; i < batch.count; ++i)
      answers[batch.offset + i] = {
          .isAnswered = true,
          .status = statuses[i],
          .revision = std::string(CutText(request.revision(batch.offset + i), kSccVersionSize - 1))};
    return S_OK;
  });
}

SccStatus WithOpenDifference(SccStatus status, UINT query) {
  if (status == kSccInvalid || status == kSccNotControlled) return status;
  if (query & kSccQueryNeverOutOfDate) return status & ~kSccOutOfDate;
  return status & kSccOutOfDate ? status : status | kSccDiffNotDone;
}

void DiffByVersion(const CSccManager& manager, ProviderStatus& answer) {
  if (answer.status == kSccInvalid || !(answer.status & kSccDiffNotDone)) return;
  if (answer.recordedVersion.empty() || answer.revision.empty()) return;
  if (IsTraced(manager))
    WriteLog(LogLevel::Detail, PaneAction::Skip,
             FormatText(IDS_SCC_STATUS_VERSIONS, answer.revision, answer.recordedVersion));

  answer.status &= ~(kSccDiffNotDone | kSccOutOfDate);
  if (EqualsNoCase(answer.revision, answer.recordedVersion)) return;
  answer.status |= kSccOutOfDate;
  answer.revision = answer.recordedVersion;
}

bool Store(CSccManager& manager, const std::string& file, SccStatus status, bool isKnown) {
  const bool losesVersion = status == kSccNotControlled || status == kSccDeleted;
  if (manager.statuses().Store(file, status, losesVersion ? std::optional("") : SccStatusTable::kKeep))
    return true;
  LogError(FormatText(isKnown ? IDS_SCC_STATUS_SET_FAILED : IDS_SCC_STATUS_CREATE_FAILED, file));
  return false;
}

void Trace(const std::string& file, const ProviderStatus& answer, bool isStored) {
  std::string line = LoadText(isStored ? IDS_SCC_STATUS_STORED : IDS_SCC_STATUS_TRACE) + file;
  line += SccStatusText(answer.status);
  if (!answer.recordedVersion.empty() && !(answer.status & kSccOutOfDate))
    line += LoadText(IDS_SCC_STATUS_RECORDED_VERSION) + answer.recordedVersion;
  WriteLog(LogLevel::Trace, PaneAction::Skip, line);
}

}  // namespace

ProviderPtr QueryableProvider(const CSccManager& manager) {
  ProviderPtr provider = ProviderWith(manager, &SccEntryPoints::queryInfo);
  if (!provider->Scc_IsProjectOpen()) throw ResultError(E_FAIL);
  return provider;
}

std::vector<ProviderStatus> AskProvider(CSccManager& manager, FileSpan files, UINT query) {
  std::vector<ProviderStatus> answers(files.size());
  Guarded([&] { FetchStatuses(manager, files, query & kSccQueryCompareVersions, answers); });

  for (std::size_t i = 0; i < files.size(); ++i) {
    ProviderStatus& answer = answers[i];
    if (!answer.isAnswered) continue;
    const auto known = manager.statuses().Find(files[i]);
    if (known) answer.recordedVersion = known->version;
    answer.status = WithOpenDifference(answer.status, query);
    DiffByVersion(manager, answer);
    const bool isStored =
        (query & kSccQueryUpdateCache) && Store(manager, files[i], answer.status, known.has_value());
    if (IsTraced(manager)) Trace(files[i], answer, isStored);
  }
  return answers;
}
