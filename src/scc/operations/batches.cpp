/*
 * Splits a request over many files into calls of limited size and turns the provider's answers
 * into HRESULTs and log lines. FilesOf checks the caller's array, and RunInBatches cuts it into
 * FileBatch slices that a sender passes on, one call after another. ChangeInBatches wraps
 * RunInBatches and invalidates the status of each file afterwards. A sender can give its answer to
 * ReportResult, whose kSccCancelled ends the run.
 */
#include "scc/operations/batches.h"

#include <algorithm>

namespace {

constexpr ResultMessage kSharedMessages[] = {
    {SccResult::AccessFailure, IDS_SCC_ACCESS_FAILURE},
    {SccResult::NotAuthorized, IDS_SCC_NOT_AUTHORIZED},
};

constexpr UINT kNoMessage = 0;

// The file list must not be empty for IDS_SCC_NO_SUCH_VERSION, which takes the first file of the
// whole request, not of the batch.
std::string SubjectOf(UINT textId, const SccProvider& provider, const OperationMessages& operation,
                      FileSpan files) {
  switch (textId) {
    case IDS_SCC_PROJECT_NOT_OPEN: return provider.connectInfo().project;
    case IDS_SCC_NO_SUCH_VERSION: return files.front();
    case IDS_SCC_CHECKIN_CONFLICT:
    case IDS_SCC_MERGE_ERROR: return " ";
    case IDS_SCC_NOT_SUPPORTED: return operation.entryPoint ? operation.entryPoint : operation.name;
    default: return operation.name;
  }
}

}  // namespace

FileSpan FilesOf(LONG count, SccNames files) {
  // Tested before the pointer, so a null array with a count of 0 gives an empty span instead of an
  // exception.
  if (count < 1) return {files, 0};
  if (!files || std::find(files, files + count, nullptr) != files + count) throw ResultError(E_FAIL);
  return {files, static_cast<std::size_t>(count)};
}

ProviderNames::ProviderNames(CSccManager& manager, FileSpan files) : files_(files) {
  // With copies_ left empty, data() hands out the caller's own pointers.
  if (!FetchValue(&manager, &ISccSourceControl::IsCaseSensitive)) return;
  std::vector<std::string> names;
  for (const char* file : files) names.push_back(manager.RealCaseName(file));
  copies_ = NameArray(std::move(names));
}

HRESULT RunInBatches(CSccManager& manager, FileSpan files, const BatchSender& send) {
  const ProviderNames names(manager, files);
  const std::size_t batchSize = BatchSizeOf(&manager.settings());
  HRESULT firstFailure = S_OK;
  for (std::size_t offset = 0; offset < files.size(); offset += batchSize) {
    // The last batch may be short: 25 files in batches of 10 give offsets 0, 10, 20 and counts 10,
    // 10, 5.
    const auto count = static_cast<LONG>(std::min(batchSize, files.size() - offset));
    const HRESULT result = send({offset, count, names.data() + offset});
    if (result == kSccCancelled) return result;
    // A failed batch does not stop the later ones; their failures do not replace the first.
    if (firstFailure == S_OK) firstFailure = result;
  }
  return firstFailure;
}

HRESULT ChangeInBatches(CSccManager& manager, FileSpan files, const BatchSender& send) {
  if (files.empty()) return E_FAIL;
  const WaitCursor waitCursor;
  // Runs on every way out, cancellation and exceptions included, because earlier batches may
  // already have changed their files.
  const ScopeExit forgetStatuses([&] {
    for (const char* file : files) manager.InvalidateStatus(file);
  });
  return RunInBatches(manager, files, send);
}

SccResult InvalidateOnFailure(SccResult result, const FileBatch& batch, SccStatus* statuses) {
  if (result != SccResult::Ok) std::fill_n(batch.SliceOf(statuses), batch.count, kSccInvalid);
  return result;
}

HRESULT ReportResult(const SccProvider& provider, const OperationMessages& operation, SccResult result,
                     FileSpan files, const FileBatch& batch, LogLevel level) {
  if (result == SccResult::Ok) return S_OK;
  const bool isCancelled = result == SccResult::Cancelled;
  // The operation's own row wins over the shared one. A cancellation skips the shared table, so
  // without a row it logs nothing.
  const UINT textId =
      MessageOf(result, operation.rows, isCancelled ? kNoMessage : MessageOf(result, kSharedMessages));
  if (textId != kNoMessage) {
    const bool isAboutTheFile = textId == IDS_SCC_CHECKED_OUT || textId == IDS_SCC_NOT_CONTROLLED;
    Scc_LogMessage(isAboutTheFile ? LogLevel::Normal : level, PaneAction::Write, textId,
                   SubjectOf(textId, provider, operation, files),
                   batch.count == 1 ? batch.names[0] : " **Unknown due to batch SCC request** ");
  }
  return isCancelled ? kSccCancelled : E_FAIL;
}

CheckoutComment::CheckoutComment(const SccProvider& provider, const char* comment) {
  const LONG limit = provider.identity().checkoutCommentLength;
  if (comment && limit > 0) text_ = CutText(comment, limit);
}
