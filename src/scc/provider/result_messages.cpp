/*
 * Picks message texts for provider results, and writes failures, system errors and the provider's
 * own output to the log and the output pane.
 */
#include "scc/provider/result_messages.h"

#include <algorithm>

#include "base/host_string.h"
#include "base/messages.h"
#include "base/scc_access.h"
#include "library/source_control_log.h"
#include "scc/refresh_context.h"

namespace {

std::string PrefixOf(SccMessageType type) {
  switch (type) {
    case SccMessageType::Info: return LoadText(IDS_SCC_PREFIX_INFO);
    case SccMessageType::Warning: return LoadText(IDS_SCC_PREFIX_WARNING);
    case SccMessageType::Error: return LoadText(IDS_SCC_PREFIX_ERROR);
    case SccMessageType::Status: return LoadText(IDS_SCC_PREFIX_STATUS);
  }
  // The type comes from the provider, so it may be a value outside the four; such a line still
  // gets a separator.
  return ": ";
}

}  // namespace

UINT MessageOf(SccResult result, std::span<const ResultMessage> messages, UINT otherwise) {
  // The first row with the result wins, so a second row for the same one would never be used.
  const auto found = std::ranges::find(messages, result, &ResultMessage::result);
  return found == messages.end() ? otherwise : found->textId;
}

void LogFailure(UINT textId, const std::string& subject) {
  Scc_LogMessage(LogLevel::Normal, PaneAction::Write, textId, subject);
}

void Scc_SystemErrorText(UINT operationId, DWORD error) {
  if (operationId == IDS_SCC_DELETE_FILE && error == ERROR_FILE_NOT_FOUND) return;
  Scc_LogMessage(LogLevel::Normal, PaneAction::Write, IDS_SCC_SYSTEM_ERROR, error, LoadText(operationId));
}

LONG __cdecl Scc_TextOutCallback(const char* text, SccMessageType type) {
  // The caller is the provider, so the work runs inside Guarded and the answer is 0 whether or not
  // a line was written. Without settings the line is dropped.
  Guarded([&] {
    IUB_Environment* environment = sys_GetEnvironment();
    const auto settings = Scc_GetManager(environment->services);
    if (!settings) return;
    const std::string line =
        FetchText(settings, &ISccSettings::GetProvider) + " " + PrefixOf(type).append(Trim(TextOf(text)));
    WriteLog(LogLevel{FetchValue(settings, &ISccSettings::GetMessageLevel)}, PaneAction::Write, line);
    if (type == SccMessageType::Status && !RefreshContext::IsActive())
      ShowStatus(environment, IDS_SCC_PLAIN_TEXT, line);
  });
  return 0;
}
