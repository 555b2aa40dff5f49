#include "library/checkout_guard.h"

#include "base/controls.h"
#include "base/host_string.h"
#include "base/kinds.h"
#include "base/library_file.h"
#include "base/messages.h"
#include "base/paths.h"
#include "base/scc_access.h"
#include "library/file_records.h"
#include "resources/library/library_ids.h"

namespace {

constexpr int kPromptSilently = -1;

GuardCode GuardCodeOf(SccStatusCode status) {
  switch (status) {
    case SccStatusCode::OutByOther: return GuardCode::CheckedOutByOther;
    case SccStatusCode::NotCheckedOut: return GuardCode::NotCheckedOut;
    default: return GuardCode::None;
  }
}

GuardDecision Scc_AskEntryMessage(IUB_Environment& environment, HWND window, const EntryChange& change,
                                  GuardCode code) {
  const UINT notCheckedOut = change.mayContinue ? IDS_NOT_CHECKED_OUT_CONTINUE : IDS_NOT_CHECKED_OUT;
  const UINT checkedOut = change.mayContinue ? IDS_CANNOT_DELETE_CONTINUE : IDS_CHECKED_OUT_BY_USER;
  const int answer =
      ShowMessage(&environment, window, LoadText(IDS_LIBRARY), change.mayContinue ? kQuestion : kWarning,
                  code == GuardCode::NotCheckedOut ? notCheckedOut : checkedOut, LoadText(change.operationId),
                  Scc_LibraryProjectName(environment.services));
  return answer == IDYES ? GuardDecision::SkipEntry : GuardDecision::Stop;
}

/// The last known status stands in for a query that fails; nothing when there is none either.
std::optional<SccStatus> QueryStatus(ISccSourceControl& sourceControl, const char* file) {
  const auto operations = Query<ISccOperations>(&sourceControl);
  SccStatus status = kSccNotControlled;
  const auto query = [&](UINT flags) {
    return operations->Status2002(1, &file, kSccQueryUpdateCache | flags, &status, nullptr, nullptr);
  };
  HRESULT result = query(0);
  // While a refresh runs only the cache has answered. Offline it is all that there is to know, and a file
  // that it does not know is not known to be free of source control.
  if (result == kSccStatusUnknown) result = query(kSccQueryDuringRefresh);
  if (SUCCEEDED(result)) return status;
  return SUCCEEDED(sourceControl.PeekStatus(file, &status, nullptr)) ? std::optional(status) : std::nullopt;
}

}  // namespace

SccStatusCode EntryStatusCode(const IUB_Environment& environment, std::string_view library,
                              std::string_view sourceName) {
  const auto sourceControl = SourceControlOf(environment.services);
  const auto file = Lib_EntryFilePath(library, sourceName);
  if (!file || RefreshStateOf(sourceControl.get()) == SccRefreshState::None) return SccStatusCode::NotUsable;
  if (const auto status = QueryStatus(*sourceControl, file->c_str())) return Scc_StatusCodes(*status);

  const LibraryFile entries(environment.pool, std::string(library));
  const bool isNew = entries && entries.Lacks(std::string(sourceName));
  return isNew ? SccStatusCode::NotUsable : SccStatusCode::NotCheckedOut;
}

bool Scc_EntryStatus(IUB_Environment& environment, HWND window, std::string_view library,
                     std::string_view sourceName, WhenLocked whenLocked, SccStatusCode* status) {
  const SccStatusCode found = EntryStatusCode(environment, library, sourceName);
  if (status) *status = found;
  if (GuardCodeOf(found) == GuardCode::None) return true;
  if (whenLocked == WhenLocked::Refuse) return false;

  const UINT question =
      found == SccStatusCode::OutByOther ? IDS_OPEN_CHECKED_OUT_ENTRY : IDS_OPEN_ENTRY_NOT_CHECKED_OUT;
  const int answer = ShowMessage(&environment, window, WindowText(window), kQuestionDefaultNo, question,
                                 std::string(WithoutExtension(sourceName)));
  UpdateWindow(window);
  return answer == IDYES;
}

GuardDecision Scc_GuardEntryChange(IUB_Environment& environment, HWND window, const EntryChange& change,
                                   std::string_view library, std::string_view objectName) {
  const KindInfo* kind = KindOfObjectName(objectName);
  const std::string sourceName =
      kind ? WithExtension(objectName, kind->sourceExtension) : std::string(objectName);
  const GuardCode code = GuardCodeOf(EntryStatusCode(environment, library, sourceName));
  if (code == GuardCode::None || (code == GuardCode::CheckedOutByOther && !change.deletes))
    return GuardDecision::Allowed;
  return Scc_AskEntryMessage(environment, window, change, code);
}

std::string Scc_LibraryProjectName(IUB_ServiceContainer* services) {
  return FetchText(Scc_GetManager(services), &ISccSettings::GetUserID);
}

BOOL WINAPI KL_IsEntryCheckedOut(IUB_Environment* environment, HWND window, const char* library,
                                 const char* name, int type, GuardCode* code, int* prompt) {
  return Guarded(TRUE, [&] {
    *code = GuardCode::None;
    const bool prompts = prompt && *prompt;
    const KindInfo* kind = FindKindByLibraryType(type);
    if (prompts && !kind) return true;

    const std::string_view extension = prompts ? kind->sourceExtension : SourceExtensionOf(ObjectKind{type});
    const bool asks = prompts && *prompt != kPromptSilently;
    SccStatusCode status;
    const bool isRefused = !Scc_EntryStatus(*environment, window, TextOf(library),
                                            std::string(name).append(".").append(extension),
                                            asks ? WhenLocked::AskToOpen : WhenLocked::Refuse, &status);
    if (prompts && isRefused) *prompt = 0;
    *code = GuardCodeOf(status);
    return isRefused || *code == GuardCode::CheckedOutByOther;
  });
}
