// The operations that every provider has.

#include "scc/operations/batches.h"

namespace {

using enum SccResult;

constexpr ResultMessage kGetRows[] = {
    {NotControlled, IDS_SCC_NOT_CONTROLLED},    {FileCheckedOut, IDS_SCC_CHECKED_OUT},
    {NoSuchVersion, IDS_SCC_NO_SUCH_VERSION},   {NotSupported, IDS_SCC_NOT_SUPPORTED},
    {ProjectNotOpen, IDS_SCC_PROJECT_NOT_OPEN},
};
constexpr ResultMessage kCheckoutRows[] = {
    {AlreadyCheckedOut, IDS_SCC_CHECKED_OUT},   {FileLocked, IDS_SCC_CHECKED_OUT},
    {OutExclusive, IDS_SCC_CHECKED_OUT},        {NotControlled, IDS_SCC_NOT_CONTROLLED},
    {ProjectNotOpen, IDS_SCC_PROJECT_NOT_OPEN},
};
constexpr ResultMessage kCheckinRows[] = {
    {Cancelled, IDS_SCC_CANCELLED},
    {NotCheckedOut, IDS_SCC_NOT_CHECKED_OUT},
    {CheckinConflict, IDS_SCC_CHECKIN_CONFLICT},
    {NotControlled, IDS_SCC_NOT_CONTROLLED},
    {VerifyMerge, IDS_SCC_MERGE_ERROR},
    {FixMerge, IDS_SCC_MERGE_ERROR},
};
constexpr ResultMessage kUncheckoutRows[] = {
    {Cancelled, IDS_SCC_CANCELLED},
    {NotCheckedOut, IDS_SCC_NOT_CHECKED_OUT},
    {NotControlled, IDS_SCC_NOT_CONTROLLED},
};
constexpr ResultMessage kAddRows[] = {{FileExists, IDS_SCC_FILE_EXISTS}};
constexpr ResultMessage kRemoveRows[] = {
    {NotControlled, IDS_SCC_NOT_CONTROLLED},
    {FileCheckedOut, IDS_SCC_CHECKED_OUT},
    {NotSupported, IDS_SCC_NOT_SUPPORTED},
};
constexpr ResultMessage kReportRows[] = {
    {Cancelled, IDS_SCC_CANCELLED},
    {NotControlled, IDS_SCC_NOT_CONTROLLED},
};

constexpr DWORD kNoWindowMarker = 0x80000000;

/// The window that owns the provider's dialogs, and its options.
struct Presentation {
  HWND window;
  void* options;
};

Presentation PresentationOf(void* options) {
  const bool isMarked = options && *static_cast<const DWORD*>(options) == kNoWindowMarker;
  return isMarked ? Presentation{} : Presentation{GetActiveWindow(), options};
}

/// An operation on files, through one entry point of the provider.
template <class EntryPoint>
class PlainOperation {
 public:
  PlainOperation(CSccManager& manager, EntryPoint SccEntryPoints::*entry, const OperationMessages& messages,
                 FileSpan files)
      : manager_(manager),
        provider_(ProviderWith(manager, entry)),
        entry_(provider_->entries().*entry),
        messages_(messages),
        files_(files) {}

  const SccProvider& provider() const { return *provider_; }

  /// `arguments` are those that follow the names.
  template <class... Arguments>
  HRESULT Send(const FileBatch& batch, HWND window, Arguments... arguments) const {
    const SccResult result = provider_->Call(entry_, window, batch.count, batch.names, arguments...);
    return ReportResult(*provider_, messages_, result, files_, batch);
  }

  template <class... Arguments>
  HRESULT Change(HWND window, Arguments... arguments) const {
    return ChangeInBatches(manager_, files_,
                           [&](const FileBatch& batch) { return Send(batch, window, arguments...); });
  }

 private:
  CSccManager& manager_;
  ProviderPtr provider_;
  EntryPoint entry_;
  OperationMessages messages_;
  FileSpan files_;
};

/// Has the provider show something about all the files at once.
template <class Show>
HRESULT ShowReport(CSccManager& manager, const SccProvider& provider, const char* name, FileSpan files,
                   Show show) {
  const ProviderNames names(manager, files);
  const FileBatch all{0, static_cast<LONG>(files.size()), names.data()};
  const SccResult result = show(all);
  if (result == ReloadFile) return kSccReloadFile;
  return ReportResult(provider, {name, kReportRows}, result, files, all);
}

}  // namespace

void* NoWindowOptions() { return const_cast<DWORD*>(&kNoWindowMarker); }

HRESULT SccOperations::SccGetLatest(LONG count, Names files, void* options) {
  return Guarded([&] {
    const FileSpan names = FilesOf(count, files);
    const PlainOperation get(manager_, &SccEntryPoints::get, {"SccGetLatest()", kGetRows, "SccGet()"}, names);
    const HWND window = GetActiveWindow();
    const WaitCursor waitCursor;
    return RunInBatches(manager_, names,
                        [&](const FileBatch& batch) { return get.Send(batch, window, 0, options); });
  });
}

HRESULT SccOperations::SccCheckout(LONG count, Names files, const char* comment, void* options) {
  return Guarded([&] {
    const PlainOperation checkout(manager_, &SccEntryPoints::checkout, {"SccCheckout()", kCheckoutRows},
                                  FilesOf(count, files));
    const Presentation shown = PresentationOf(options);
    return checkout.Change(shown.window, CheckoutComment(checkout.provider(), comment).get(), 0,
                           shown.options);
  });
}

HRESULT SccOperations::SccCheckin(LONG count, Names files, const char* comment, void* options) {
  return Guarded([&] {
    const PlainOperation checkin(manager_, &SccEntryPoints::checkin, {"SccCheckin()", kCheckinRows},
                                 FilesOf(count, files));
    const Presentation shown = PresentationOf(options);
    return checkin.Change(shown.window, comment, 0, shown.options);
  });
}

HRESULT SccOperations::SccUncheckout(LONG count, Names files, void* options) {
  return Guarded([&] {
    const PlainOperation undo(manager_, &SccEntryPoints::uncheckout, {"SccUncheckout()", kUncheckoutRows},
                              FilesOf(count, files));
    const Presentation shown = PresentationOf(options);
    return undo.Change(shown.window, 0, shown.options);
  });
}

HRESULT SccOperations::SccAdd(LONG count, Names files, const char* comment, void* options, LONG* fileFlags) {
  return Guarded([&] {
    const FileSpan names = FilesOf(count, files);
    const PlainOperation add(manager_, &SccEntryPoints::add, {"SccAdd()", kAddRows}, names);
    const Presentation shown = PresentationOf(options);
    return ChangeInBatches(manager_, names, [&](const FileBatch& batch) {
      return add.Send(batch, shown.window, comment, batch.SliceOf(fileFlags), shown.options);
    });
  });
}

HRESULT SccOperations::SccRemove(LONG count, Names files, const char* comment, void* options) {
  return Guarded([&] {
    const PlainOperation remove(manager_, &SccEntryPoints::remove, {"SccRemove()", kRemoveRows},
                                FilesOf(count, files));
    return remove.Change(GetActiveWindow(), comment, 0, options);
  });
}

HRESULT SccOperations::SccHistory(LONG count, Names files, void* options) {
  return Guarded([&] {
    const ProviderPtr provider = ProviderWith(manager_, &SccEntryPoints::history);
    if (!provider->Has(kSccCapHistory)) return E_FAIL;
    const HRESULT result =
        ShowReport(manager_, *provider, "SccHistory()", FilesOf(count, files), [&](const FileBatch& all) {
          return provider->Call(provider->entries().history, GetActiveWindow(), all.count, all.names, 0,
                                options);
        });
    if (result == kSccReloadFile && count == 1) manager_.InvalidateStatus(files[0]);
    return result;
  });
}

HRESULT SccOperations::SccProperties(const char* file) {
  return Guarded([&] {
    const ProviderPtr provider = ProviderWith(manager_, &SccEntryPoints::properties);
    if (!provider->Has(kSccCapProperties)) return E_FAIL;
    return ShowReport(manager_, *provider, "SccProperties()", FilesOf(1, &file), [&](const FileBatch& one) {
      return provider->Call(provider->entries().properties, GetActiveWindow(), one.names[0]);
    });
  });
}

HRESULT SccOperations::RunProviderTool() {
  return Guarded([&] {
    const ProviderPtr provider = ProviderWith(manager_, &SccEntryPoints::runScc);
    return provider->Call(provider->entries().runScc, GetActiveWindow(), 0, nullptr) == Ok ? S_OK : E_FAIL;
  });
}
