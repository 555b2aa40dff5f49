#include "scc/provider/file_operations.h"

#include "base/files.h"
#include "base/messages.h"
#include "base/paths.h"
#include "base/result.h"
#include "library/source_control_log.h"
#include "scc/provider/result_messages.h"
#include "scc/refresh_context.h"

namespace {

using enum SccResult;

constexpr ResultMessage kGetMessages[] = {
    {NotControlled, IDS_SCC_NOT_CONTROLLED},  {Cancelled, IDS_SCC_CANCELLED},
    {AccessFailure, IDS_SCC_ACCESS_FAILURE},  {NotAuthorized, IDS_SCC_NOT_AUTHORIZED},
    {FileCheckedOut, IDS_SCC_CHECKED_OUT},    {NotSupported, IDS_SCC_NOT_SUPPORTED},
    {NoSuchVersion, IDS_SCC_NO_SUCH_VERSION},
};

constexpr ResultMessage kDiffMessages[] = {
    {NotControlled, IDS_SCC_NOT_CONTROLLED},
    {FileMissing, IDS_SCC_FILE_MISSING},
    {NotAuthorized, IDS_SCC_NOT_AUTHORIZED},
    {AccessFailure, IDS_SCC_ACCESS_FAILURE},
};

/// A provider that answers sooner than this has not waited for its report to be closed.
constexpr ULONGLONG kShortestDiffReportMs = 3000;

LONG DiffFlags(const SccProvider& provider, bool quick) {
  if (!quick) return 0;
  return kSccDiffByChecksum | (provider.Has(kQuirkCannotIgnoreSpace) ? 0 : kSccDiffIgnoreSpace);
}

bool DeleteGeneratedFile(const SccProvider& provider, const char* file, bool reportsFailure) {
  if (!provider.deletesGeneratedFiles()) return false;
  if (RemoveFile(file)) return true;
  if (reportsFailure) Scc_SystemErrorText(IDS_SCC_DELETE_FILE, GetLastError());
  return false;
}

}  // namespace

std::optional<std::string> Scc_GetFile(SccProvider& provider, const std::string& entry, HWND owner) {
  const std::string path = JoinPath(provider.connectInfo().localRoot, entry);
  if (!provider.entries().get || !IsPlainFileName(entry) || path.size() >= MAX_PATH) return std::nullopt;

  const char* file = path.c_str();
  const SccResult result = provider.Call(provider.entries().get, owner, 1, &file, 0, nullptr);
  if (result == Ok) return path;
  LogFailure(MessageOf(result, kGetMessages), "SccGet()");
  return std::nullopt;
}

SccDiffResult Scc_Diff(SccSession* session, const char* file, bool deleteAfter, bool quick) {
  const ProviderPtr provider = ProviderOf(session);
  if (!provider || !(session->capabilities & SccSession::kDiff)) return SccDiffResult::Failed;

  const ULONGLONG start = GetTickCount64();
  const SccResult result =
      provider->Call(provider->entries().diff, GetActiveWindow(), file, DiffFlags(*provider, quick), nullptr);
  const bool returnedEarly = GetTickCount64() - start < kShortestDiffReportMs;
  if (provider->logLevel() >= static_cast<int>(LogLevel::Detail))
    WriteLog(LogLevel::Detail, PaneAction::Skip, Format("SccDiff(%s):   RC=%ld", file, result));

  const bool isDecided = result == Ok || result == FilesDiffer;
  if (!isDecided && (!quick || result == NotControlled))
    LogFailure(MessageOf(result, kDiffMessages), result == FileMissing ? file : "SccDiff()");
  if (isDecided && !quick && returnedEarly && provider->Has(kQuirkDiffReturnsEarly) &&
      !RefreshContext::IsActive())
    ShowMessage(session->environment, GetActiveWindow(), provider->caption(), kWarning,
                IDS_SCC_WAIT_FOR_DIFF_REPORT);
  if (deleteAfter) DeleteGeneratedFile(*provider, file, !quick);
  return !isDecided ? SccDiffResult::Failed : result == Ok ? SccDiffResult::Same : SccDiffResult::Different;
}

bool Scc_DeleteTempFile(SccSession* session, const char* file) {
  const ProviderPtr provider = ProviderOf(session);
  return provider && DeleteGeneratedFile(*provider, file, true);
}

bool Scc_HasAdvancedOptions(const SccSession* session, SccCommand command) {
  const ProviderPtr provider = ProviderOf(session);
  return provider && provider->HasAdvancedOptions(command);
}

bool Scc_ShowAdvancedOptions(SccSession* session, SccCommand command, void** options) {
  const ProviderPtr provider = ProviderOf(session);
  return provider &&
         provider->Call(provider->entries().getCommandOptions, GetActiveWindow(), command, options) == Ok;
}
