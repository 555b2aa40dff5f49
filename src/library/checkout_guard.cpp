#include "library/checkout_guard.h"

#include "base/controls.h"
#include "base/host_string.h"
#include "base/kinds.h"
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

}  // namespace

SccStatusCode EntryStatusCode(const IUB_Environment& environment, std::string_view library,
                              std::string_view sourceName) {
  const auto sourceControl = SourceControlOf(environment.services);
  const auto file = Lib_EntryFilePath(library, sourceName);
  if (!sourceControl || !file) return SccStatusCode::NotUsable;

  const auto operations = Query<ISccOperations>(sourceControl);
  const char* const names[] = {file->c_str()};
  SccStatus status = kSccNotControlled;
  // A query that fails must not unlock the entry, so the last known status counts then.
  const bool isKnown = (operations && operations->Status2002(1, names, kSccQueryUpdateCache, &status, nullptr,
                                                             nullptr) == S_OK) ||
                       SUCCEEDED(sourceControl->PeekStatus(file->c_str(), &status, nullptr));
  return isKnown ? Scc_StatusCodes(status) : SccStatusCode::NotUsable;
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
