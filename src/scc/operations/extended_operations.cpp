// The operations that also learn the revision of each file.

#include "scc/operations/revision_callback.h"

namespace {

using enum SccResult;

// Results without a row here, such as AccessFailure, fall back to the shared messages in
// ReportResult.
constexpr ResultMessage kCheckinExRows[] = {
    {Cancelled, IDS_SCC_CANCELLED},
    {NotCheckedOut, IDS_SCC_NOT_CHECKED_OUT},
    {CheckinConflict, IDS_SCC_CHECKIN_CONFLICT},
    {VerifyMerge, IDS_SCC_MERGE_ERROR},
    {FixMerge, IDS_SCC_MERGE_ERROR},
};
// Three results share IDS_SCC_CHECKED_OUT, which ReportResult logs at Normal level whatever level
// the settings ask for.
constexpr ResultMessage kCheckoutExRows[] = {
    {Cancelled, IDS_SCC_CANCELLED},          {AlreadyCheckedOut, IDS_SCC_CHECKED_OUT},
    {FileLocked, IDS_SCC_CHECKED_OUT},       {OutExclusive, IDS_SCC_CHECKED_OUT},
    {NotControlled, IDS_SCC_NOT_CONTROLLED}, {VerifyMerge, IDS_SCC_MERGE_ERROR},
    {FixMerge, IDS_SCC_MERGE_ERROR},         {ProjectNotOpen, IDS_SCC_PROJECT_NOT_OPEN},
};
constexpr ResultMessage kUncheckoutExRows[] = {
    {Cancelled, IDS_SCC_CANCELLED},
    {NotControlled, IDS_SCC_NOT_CONTROLLED},
};

struct Extension {
  SccExKind kind;
  OperationMessages messages;
  const char* mismatchSubject;  ///< In the line about a wrong number of callbacks.
};

// Has no rows because Query turns results into HRESULTs itself and does not call ReportResult.
constexpr Extension kQuery{SccExKind::Query, {"SccQueryInfoEx()"}, "Info: SccQueryInfoEx"};
constexpr Extension kCheckin{SccExKind::Checkin, {"SccCheckinEx()", kCheckinExRows}, "SccCheckinEx"};
constexpr Extension kCheckout{SccExKind::Checkout, {"SccCheckoutEx()", kCheckoutExRows}, "SccCheckoutEx"};
constexpr Extension kUncheckout{
    SccExKind::Uncheckout, {"SccUncheckoutEx()", kUncheckoutExRows}, "SccUncheckoutEx"};

// The severity bit of an HRESULT: with it set, FAILED() is true.
constexpr ULONG kFailureBit = 0x80000000;

// A mismatch is passed to the log whatever the provider's log level; the line for a matching count
// is built only at Detail or above.
void LogCallbackCount(const SccProvider& provider, const Extension& extension, LONG files, LONG processed) {
  if (processed != files)
    WriteLog(LogLevel::Detail, PaneAction::Write,
             Format("%s called with %ld files.  %ld callbacks processed.", extension.mismatchSubject, files,
                    processed));
  else if (provider.logLevel() >= static_cast<int>(LogLevel::Detail))
    WriteLog(LogLevel::Detail, PaneAction::Skip, Format("%s: %ld files.", extension.messages.name, files));
}

// One request through an extended entry point. The constructor checks it, Query or Change sends it
// in batches through Send, and Finish stores the revisions once the batches are through.
// EntryPoint is deduced from the member pointer, so the arguments must fit that entry's signature.
template <class EntryPoint>
class ExtendedOperation {
 public:
  /// Throws E_FAIL when an argument is missing, or the entry point is missing or switched off.
  ExtendedOperation(CSccManager& manager, EntryPoint SccEntryPoints::*entry, const Extension& extension,
                    FileSpan files, const SccExCallbackBlock* request)
      : manager_(manager),
        provider_(ProviderWith(manager, entry)),
        entry_(provider_->entries().*entry),
        extension_(extension),
        files_(files),
        request_(request) {
    // By now ProviderWith has already thrown if the provider or its entry point is missing. The
    // empty list is refused here because FilesOf accepts a count below 1.
    if (!request || files.empty() || provider_->SupportOf(extension.kind) == ExSupport::Unsupported)
      throw ResultError(E_FAIL);
  }

  const SccProvider& provider() const { return *provider_; }

  HRESULT Query(SccStatus* statuses) const {
    return Finish(RunInBatches(manager_, files_, [&](const FileBatch& batch) {
      const SccResult result = Send(batch, batch.count, batch.names, batch.SliceOf(statuses));
      // On failure only this batch's statuses become invalid; those of batches that succeeded stay
      // usable.
      if (InvalidateOnFailure(result, batch, statuses) == Ok) return S_OK;
      // Keeps the provider's code readable inside a failing HRESULT: a result of 5 becomes
      // 0x80000005.
      return static_cast<HRESULT>(static_cast<ULONG>(result) | kFailureBit);
    }));
  }

  /// `arguments` are those between the names and the callback.
  template <class... Arguments>
  HRESULT Change(Arguments... arguments) const {
    // Fetched once, so that all batches get the same window, even if the active one changes during
    // the operation.
    const HWND window = GetActiveWindow();
    const LogLevel level{FetchValue(&manager_.settings(), &ISccSettings::GetMessageLevel)};
    return Finish(ChangeInBatches(manager_, files_, [&](const FileBatch& batch) {
      const SccResult result = Send(batch, window, batch.count, batch.names, arguments...);
      // Answered before ReportResult, so the caller can tell this case from E_FAIL, and nothing is
      // logged for it here.
      if (result == NotSupported) return kSccNotSupported;
      return ReportResult(*provider_, extension_.messages, result, files_, batch, level);
    }));
  }

 private:
  template <class... Arguments>
  SccResult Send(const FileBatch& batch, Arguments... arguments) const {
    // Each batch gets its own receiver, so processed() is compared with this batch's count and not
    // with the whole request's.
    RevisionReceiver receiver(*provider_, extension_.kind, *request_, batch);
    const SccResult result = receiver.Call(entry_, arguments...);
    LogCallbackCount(*provider_, extension_, batch.count, receiver.processed());
    return result;
  }

  // Its argument is evaluated first, so the revisions are stored after the last batch. That
  // happens after a failure or cancellation too, but not when a batch throws.
  HRESULT Finish(HRESULT result) const {
    Scc_StoreRevisions(*request_, files_);
    return result;
  }

  CSccManager& manager_;
  // Must stay declared before entry_, which is initialised from it. Holding the pointer also keeps
  // the provider for the whole operation.
  ProviderPtr provider_;
  EntryPoint entry_;
  // A reference, so the Extension must outlive the operation; the constants above do.
  const Extension& extension_;
  FileSpan files_;
  const SccExCallbackBlock* request_;
};

}  // namespace

HRESULT SccOperations::SccQueryInfoEx(LONG count, Names files, SccStatus* statuses,
                                      SccExCallbackBlock* request) {
  // Required here because a failed batch writes its marks into this array.
  if (!statuses) return E_FAIL;
  return Guarded([&] {
    // FilesOf and the constructor report bad arguments by throwing, so both must run inside
    // Guarded.
    return ExtendedOperation(manager_, &SccEntryPoints::queryInfoEx, kQuery, FilesOf(count, files), request)
        .Query(statuses);
  });
}

HRESULT SccOperations::SccCheckinEx(LONG count, Names files, const char* comment, void* options,
                                    SccExCallbackBlock* request) {
  return Guarded([&] {
    // The comment goes to the provider as given; only a check-out cuts it to a limit.
    return ExtendedOperation(manager_, &SccEntryPoints::checkinEx, kCheckin, FilesOf(count, files), request)
        .Change(comment, 0, options);
  });
}

HRESULT SccOperations::SccCheckoutEx(LONG count, Names files, const char* comment, void* options,
                                     SccExCallbackBlock* request) {
  return Guarded([&] {
    // Named, unlike in the other operations, because the comment's limit must be read from its
    // provider before Change is called.
    const ExtendedOperation checkout(manager_, &SccEntryPoints::checkoutEx, kCheckout, FilesOf(count, files),
                                     request);
    // The temporary CheckoutComment owns the text and lives to the end of this full expression, so
    // the pointer stays valid through every batch.
    return checkout.Change(CheckoutComment(checkout.provider(), comment).get(), 0, options);
  });
}

HRESULT SccOperations::SccUncheckoutEx(LONG count, Names files, void* options, SccExCallbackBlock* request) {
  return Guarded([&] {
    // There is no comment to pass here, so the arguments after the names start with the 0.
    return ExtendedOperation(manager_, &SccEntryPoints::uncheckoutEx, kUncheckout, FilesOf(count, files),
                             request)
        .Change(0, options);
  });
}
