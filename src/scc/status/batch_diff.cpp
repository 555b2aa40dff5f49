#include "scc/status/batch_diff.h"

#include "base/collection.h"
#include "base/pool.h"
#include "scc/operations/revision_request.h"
#include "scc/status/stored_statuses.h"

namespace {

using Records = std::span<SccFileRecord* const>;

bool MayDiffer(SccStatus status) { return status & (kSccOutOfDate | kSccDiffNotDone); }

/// The arrays of one query.
struct Batch {
  explicit Batch(Records records) : records(records), statuses(records.size()) {
    for (const SccFileRecord* record : records) files.push_back(record->localPath);
  }

  LONG count() const { return static_cast<LONG>(records.size()); }

  Records records;
  std::vector<const char*> files;
  std::vector<SccStatus> statuses;
};

class BatchComparison {
 public:
  BatchComparison(CSccManager& manager, UINT flags)
      : manager_(manager),
        operations_(manager.operations()),
        pool_(manager.environment().pool),
        strategy_(FetchValue(&manager.settings(), &ISccSettings::GetDiffStrategy)),
        skipsCurrent_(flags & kSccSkipCurrentFiles) {}

  HRESULT Run(Records records, IUB_Collection* libraries);

 private:
  HRESULT LoadRecordedVersions(IUB_Collection* libraries);
  HRESULT Scc_RefreshRecordStatuses(Batch& batch);
  HRESULT BatchDiffByContent(Batch& batch);
  HRESULT BatchDiffByVersion(Batch& batch);
  void CompareVersions(SccFileRecord& record, std::string_view revision);
  void Diff(SccFileRecord& record, UINT strategy);

  CSccManager& manager_;
  UB_InterfacePtr<ISccOperations> operations_;
  Pool* pool_;
  UINT strategy_;
  bool skipsCurrent_;
};

HRESULT BatchComparison::Run(Records records, IUB_Collection* libraries) {
  const bool byVersion = FetchValue(operations_, &ISccOperations::ProbeQueryInfoEx);
  if (byVersion) Check(LoadRecordedVersions(libraries));

  HRESULT firstFailure = S_OK;
  const std::size_t batchSize = BatchSizeOf(&manager_.settings());
  for (std::size_t start = 0; start < records.size(); start += batchSize) {
    Batch batch(records.subspan(start, std::min(batchSize, records.size() - start)));
    const HRESULT result = byVersion ? BatchDiffByVersion(batch) : BatchDiffByContent(batch);
    if (SUCCEEDED(result)) continue;
    for (SccFileRecord* record : batch.records) record->status = kSccDiffNotDone;
    if (SUCCEEDED(firstFailure)) firstFailure = result;
  }
  return firstFailure;
}

HRESULT BatchComparison::LoadRecordedVersions(IUB_Collection* libraries) {
  const auto enumerator = Fetch(libraries, &IUB_Collection::Enumerate);
  if (!enumerator) {
    WriteLog(LogLevel::Always, PaneAction::Skip,
             "ERROR BatchDiffByVersion. Unable to enumerate library list.");
    return E_FAIL;
  }
  for (const StringPtr& library : Elements<IUB_StringObject>(enumerator))
    Scc_LoadLibraryMetadata(manager_.statuses(), pool_, *OptionalText(library),
                            manager_.settings().logLevel());
  return S_OK;
}

HRESULT BatchComparison::Scc_RefreshRecordStatuses(Batch& batch) {
  const HRESULT result = operations_->Status2002(batch.count(), batch.files.data(), kSccQueryAskProvider,
                                                 batch.statuses.data(), nullptr, nullptr);
  for (std::size_t i = 0; i < batch.records.size(); ++i) batch.records[i]->status = batch.statuses[i];
  return result;
}

HRESULT BatchComparison::BatchDiffByContent(Batch& batch) {
  const HRESULT result = strategy_ & kSccDiffOutOfDateFlag ? Scc_RefreshRecordStatuses(batch) : S_OK;
  if (SUCCEEDED(result))
    for (SccFileRecord* record : batch.records) Diff(*record, strategy_);
  return result;
}

HRESULT BatchComparison::BatchDiffByVersion(Batch& batch) {
  RevisionRequest request(pool_, batch.count());
  const HRESULT result =
      operations_->SccQueryInfoEx(batch.count(), batch.files.data(), batch.statuses.data(), request.block());
  for (std::size_t i = 0; SUCCEEDED(result) && i < batch.records.size(); ++i) {
    batch.records[i]->status = batch.statuses[i];
    CompareVersions(*batch.records[i], request.revision(i));
  }
  return result;
}

void BatchComparison::CompareVersions(SccFileRecord& record, std::string_view revision) {
  const auto known = manager_.statuses().Find(TextOf(record.localPath));
  if (known) SetPoolText(pool_, record.version, known->version);

  if (known && !revision.empty()) {
    record.status &= ~kSccDiffNotDone;
    // A file at the revision that its library recorded is still imported when all are: it keeps that
    // revision.
    if (!EqualsNoCase(known->version, revision))
      record.status |= kSccOutOfDate;
    else if (skipsCurrent_)
      record.flags &= ~SccFileRecord::kImport;
  } else if (skipsCurrent_) {
    Diff(record, (strategy_ & ~kSccDiffVersionNumber) | kSccDiffStatusIsCurrent);
    if (MayDiffer(record.status)) record.status = (record.status & ~kSccDiffNotDone) | kSccOutOfDate;
  }

  if (revision.empty()) return;
  SetPoolText(pool_, record.version, revision);
  record.flags |= SccFileRecord::kHasVersion;
}

void BatchComparison::Diff(SccFileRecord& record, UINT strategy) {
  operations_->DIFF2002(record.localPath, record.library, record.fileName, strategy, &record.status, nullptr);
  if (skipsCurrent_ && !MayDiffer(record.status)) record.flags &= ~SccFileRecord::kImport;
}

}  // namespace

HRESULT CompareRecordsWithArchive(CSccManager& manager, VmList* records, IUB_Collection* libraries,
                                  UINT flags) {
  return BatchComparison(manager, flags).Run(ListItems<SccFileRecord>(records), libraries);
}
