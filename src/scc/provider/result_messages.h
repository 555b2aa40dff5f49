#pragma once

#include <span>
#include <string>

#include "platform/scc_provider.h"
#include "resources/scc/scc_ids.h"

/// A row of an operation's table of messages.
struct ResultMessage {
  SccResult result;
  UINT textId;
};

/// The text that the table gives the result, or `otherwise`.
UINT MessageOf(SccResult result, std::span<const ResultMessage> messages,
               UINT otherwise = IDS_SCC_NON_SPECIFIC_ERROR);

/// Writes a line of the current operation to the log and the output pane.
void LogFailure(UINT textId, const std::string& subject);

/// Logs the system's error of IDS_SCC_CREATE_FILE, IDS_SCC_WRITE_FILE, IDS_SCC_DELETE_FILE or
/// IDS_SCC_SET_ATTRIBUTES. Deleting a file that does not exist is no error.
void Scc_SystemErrorText(UINT operationId, DWORD error);

/// Takes the provider's own output into the log of the open workspace.
SccTextOutProc Scc_TextOutCallback;
