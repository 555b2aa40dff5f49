// Finds out whether a library entry or a file differs from its latest archived version.

#include "base/files.h"
#include "scc/manager.h"
#include "scc/operations/file_set_aside.h"
#include "scc/operations/revision_request.h"
#include "scc/operations/text_comparison.h"

namespace {

// Undecided lets the next strategy try; the other values end the search.
enum class Verdict {
  Undecided,
  Same,
  Different,
  AsReported,  ///< Nothing speaks against the out-of-date bit as it stands.
};

// Any answer other than Failed or Same counts as a difference.
Verdict VerdictOf(SccDiffResult result) {
  if (result == SccDiffResult::Failed) return Verdict::Undecided;
  return result == SccDiffResult::Same ? Verdict::Same : Verdict::Different;
}

SccStatus WithVerdict(SccStatus status, Verdict verdict) {
  // An invalid status is passed through whole, so that changing single bits cannot make it look
  // like a real one.
  if (status == kSccInvalid) return status;
  switch (verdict) {
    case Verdict::Undecided: return status | kSccDiffNotDone;
    case Verdict::Same: return status & ~(kSccDiffNotDone | kSccOutOfDate);
    case Verdict::Different: return (status & ~kSccDiffNotDone) | kSccOutOfDate;
    case Verdict::AsReported: break;
  }
  // Reached for AsReported: the comparison counts as done, and kSccOutOfDate keeps the value it
  // had.
  return status & ~kSccDiffNotDone;
}

// Only a definite absence counts. A presence that could not be determined is not taken for a
// missing file.
bool IsMissing(const char* file) { return PresenceOf(file) == Presence::Absent; }

/// One file's way through the strategies; the first that decides ends it.
struct DifferenceTest {
  Verdict Run();

  Verdict ByOutOfDateFlag();
  Verdict ByVersionNumber();
  Verdict ByLocalFile();
  Verdict ByProvider();
  Verdict CompareTextWithArchive(SccSession& session, const std::string& text);
  Verdict GiveUp(const char* reason) const;

  bool isEntry() const { return library && entry; }

  CSccManager& manager;
  SccOperations& operations;
  const char* file;
  const char* library;
  const char* entry;
  UINT strategy;
  // Refers to the caller's status, so a query made by one strategy is seen by the later ones and
  // by DIFF2002.
  SccStatus& status;
  // A view of the caller's text, used only when the strategy says that the status is current.
  std::string_view givenRevision;
  bool trustsFlag = false;  ///< The provider's silence is the last word.
};

Verdict DifferenceTest::Run() {
  struct Strategy {
    SccDiffStrategy bit;
    Verdict (DifferenceTest::*test)();
  };
  // The order of the rows is the order of the tests. ByOutOfDateFlag must precede ByLocalFile,
  // which reads the trustsFlag that it sets.
  static constexpr Strategy kStrategies[] = {
      {kSccDiffOutOfDateFlag, &DifferenceTest::ByOutOfDateFlag},
      {kSccDiffVersionNumber, &DifferenceTest::ByVersionNumber},
      {kSccDiffTempVsLocal, &DifferenceTest::ByLocalFile},
      {kSccDiffProvider, &DifferenceTest::ByProvider},
  };
  for (const auto [bit, test] : kStrategies) {
    if (!(strategy & bit)) continue;
    const Verdict verdict = (this->*test)();
    // A strategy's query may have made the status invalid. The search then ends as Undecided, even
    // if that strategy had reached a verdict.
    if (status == kSccInvalid) break;
    if (verdict != Verdict::Undecided) return verdict;
  }
  return Verdict::Undecided;
}

Verdict DifferenceTest::ByOutOfDateFlag() {
  // The cache is asked only when the caller has not declared its status current; otherwise the
  // bits already in status are used.
  if (!(strategy & kSccDiffStatusIsCurrent) &&
      FAILED(operations.Status2002(1, &file, kSccQueryFromCache, &status, nullptr, nullptr)))
    return Verdict::Undecided;
  // Set only once a status is at hand. If the provider strategy is also selected, a clear flag is
  // not final, because ByProvider can still answer.
  trustsFlag = !(strategy & kSccDiffProvider);
  // A set bit proves a difference, but a clear one gives Undecided rather than Same, so the
  // remaining strategies get their turn.
  return status & kSccOutOfDate ? Verdict::Different : Verdict::Undecided;
}

Verdict DifferenceTest::ByVersionNumber() {
  // Compares the version recorded for the file with the latest revision; without a recorded
  // version there is nothing to compare.
  const auto known = manager.statuses().Find(file);
  if (!known || known->version.empty() || !FetchValue(&operations, &ISccOperations::ProbeQueryInfoEx))
    return Verdict::Undecided;

  RevisionRequest request(manager.environment().pool, 1);
  std::string_view revision = strategy & kSccDiffStatusIsCurrent ? givenRevision : "";
  // The given revision saves the query. Without one, the provider is asked for this single file,
  // which also refreshes status.
  if (revision.empty() && SUCCEEDED(operations.SccQueryInfoEx(1, &file, &status, request.block())))
    revision = request.revision(0);
  if (revision.empty()) return Verdict::Undecided;
  return EqualsNoCase(revision, known->version) ? Verdict::Same : Verdict::Different;
}

Verdict DifferenceTest::ByLocalFile() {
  // The verdict when there is no entry or no local file to compare: the flag stands if it was
  // trusted, otherwise another strategy must decide.
  const Verdict withoutFile = trustsFlag ? Verdict::AsReported : Verdict::Undecided;
  if (!isEntry()) return withoutFile;
  const auto text = operations.ExportTextOf(library, entry);
  if (!text) return Verdict::Undecided;

  // Claimed before the file is put back and read, and held until the function returns.
  const SccLocalFilesClaim claim;
  if (!claim.isGranted()) return Verdict::Undecided;
  manager.waitingFiles().PutBack(file);
  const auto bytes = ReadWholeFile(file);
  // Only a file known to be absent gives withoutFile. Any other failed read proves nothing about
  // the contents.
  if (!bytes) return IsMissing(file) ? withoutFile : Verdict::Undecided;
  // A match shows only that the entry equals the local file, not that the file equals the archive.
  // So the out-of-date bit is left as it stands instead of being cleared.
  return HoldsExportText(*bytes, *text) ? Verdict::AsReported : Verdict::Different;
}

Verdict DifferenceTest::ByProvider() {
  const ProviderPtr provider = manager.provider();
  if (!provider) return Verdict::Undecided;
  const auto text = isEntry() ? operations.ExportTextOf(library, entry) : std::nullopt;
  // For an entry, failing to get its text must not fall through to comparing the local file, which
  // may hold something else.
  if (isEntry() && !text) return GiveUp("read KWL source");

  const SccLocalFilesClaim claim;
  if (!claim.isGranted()) return Verdict::Undecided;
  manager.waitingFiles().PutBack(file);
  if (text && ReadWholeFile(file) != text) return CompareTextWithArchive(provider->session(), *text);
  return VerdictOf(Scc_Diff(&provider->session(), file, false, true));
}

/// The provider compares nothing but the file itself, so the text takes the file's place for a while.
/// What it writes in place of a missing file, it deletes; a file that was there comes back.
Verdict DifferenceTest::CompareTextWithArchive(SccSession& session, const std::string& text) {
  // Checked before anything is moved, so a provider that cannot compare leaves the local file
  // untouched.
  if (!(session.capabilities & SccSession::kDiff)) return Verdict::Undecided;
  // Lives until the function returns, so the file comes back only after Scc_Diff has answered. It
  // keeps a view of text, which must outlive it.
  const FileSetAside ownFile(manager.waitingFiles(), file, text);
  if (!ownFile) return GiveUp("export source file");
  if (manager.WriteLocalFile(file, text.data(), static_cast<DWORD>(text.size()), kSccWriteReportErrors) !=
      kSccFileWritten)
    return GiveUp("export source file");
  return VerdictOf(Scc_Diff(&session, file, false, true));
}

Verdict DifferenceTest::GiveUp(const char* reason) const {
  // Both names go to %s and must not be null. The callers ensure this: they give up only where
  // isEntry() held.
  WriteLog(LogLevel::Always, PaneAction::Skip,
           Format("DIFF2002 SccDiff error.  Unable to %s for  %s(%s)", reason, library, entry));
  return Verdict::Undecided;
}

}  // namespace

HRESULT SccOperations::DIFF2002(const char* file, const char* library, const char* entry, UINT strategy,
                                SccStatus* status, const char* revision) {
  // Here status is input as well as output: its bits are the starting point for the strategies and
  // for the final verdict.
  if (!file || !status) return E_FAIL;
  DifferenceTest test{manager_, *this,           file, library, entry, StrategyInEffect(strategy),
                      *status,  TextOf(revision)};
  // An exception in a strategy counts as Undecided, so the status is still marked with
  // kSccDiffNotDone below.
  const Verdict verdict = Guarded(Verdict::Undecided, [&] { return test.Run(); });
  *status = WithVerdict(*status, verdict);
  // A difference is a success here and shows in the kSccOutOfDate bit, whereas SccDiffFile answers
  // it with S_FALSE.
  return verdict == Verdict::Undecided ? E_FAIL : S_OK;
}

HRESULT SccOperations::SccDiffFile(const char* file, BOOL deleteAfter, BOOL quiet) {
  return Guarded([&] {
    const ProviderPtr provider = manager_.provider();
    if (!provider || !file) return E_FAIL;
    SccStatus cached = kSccInvalid;
    // Only a quiet call that deletes nothing may be answered from the cache; the others must reach
    // the provider for their effect.
    const bool isCached = quiet && !deleteAfter && SUCCEEDED(manager_.GetStatus(file, &cached, nullptr)) &&
                          cached != kSccInvalid;
    if (isCached && !(cached & kSccDiffNotDone)) return cached & kSccOutOfDate ? S_FALSE : S_OK;

    const Verdict verdict = VerdictOf(Scc_Diff(&provider->session(), file, deleteAfter, quiet));
    if (verdict == Verdict::Undecided) return E_FAIL;
    // Records the fresh verdict so that the next quiet call is answered from the cache. Without a
    // valid cached status there are no other bits to keep, and nothing is stored.
    if (isCached) manager_.SetRefreshStatus(file, WithVerdict(cached, verdict), nullptr);
    return verdict == Verdict::Different ? S_FALSE : S_OK;
  });
}

HRESULT SccOperations::CompareEntryWithFile(const char* library, const char* entry, const char* file,
                                            SccStatus* status) {
  if (!library || !entry || !file || !status) return E_FAIL;
  return Guarded([&] {
    const auto text = ExportTextOf(library, entry);
    // The file is read only once the entry's text is there, so an empty result stands for either
    // failure, and status stays unchanged.
    const auto bytes = text ? ReadWholeFile(file) : std::nullopt;
    if (!bytes) return E_FAIL;
    *status = HoldsExportText(*bytes, *text) ? *status & ~kSccOutOfDate : *status | kSccOutOfDate;
    return S_OK;
  });
}
