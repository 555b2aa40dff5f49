#pragma once

// The source-control log: a text file that the connection names, and a tab of the output window. It may be
// written from any thread.

#include <string>

#include "base/string_table.h"
#include "platform/environment.h"

/// A line reaches the file when the connection's log level is at least its own.
enum class LogLevel : int {
  Always = 0,  ///< File only.
  Normal = 1,  ///< File and pane.
  Detail = 2,  ///< File only.
  Trace = 3,   ///< File only.
  PaneOnly = 4,
};

enum class PaneAction : int {
  Begin = 0,  ///< Selects the tab before the text is written.
  Write = 1,
  End = 2,  ///< Ends the run of output after the text is written.
  Skip = 3,
};

extern "C" {

/// `text` may be null, to begin or end a run of output. True when the text reached the file, or was not
/// meant for it.
BOOL WINAPI KL_UtilWriteSmsLog(const char* text, LogLevel level, PaneAction action);

/// Writes `LogTimeStamp` into a buffer of `kTimeStampSize` bytes.
void WINAPI KL_UtilFormatDateTime(char* buffer);

/// Shows a formatted text of `instance`'s string table, logs it, and returns the button. `owner` and
/// `caption` may be null.
int __cdecl _KL_UtilLogMsgBox(IUB_Environment* environment, HWND owner, const char* caption, UINT style,
                              HINSTANCE instance, int unused, PaneAction action, UINT textId, ...);
}

inline constexpr std::size_t kTimeStampSize = 32;

/// What dated lines begin with: the date, three blanks, hour and minute, and a blank.
std::string LogTimeStamp();

inline void WriteLog(LogLevel level, PaneAction action, const std::string& text = {}) {
  KL_UtilWriteSmsLog(text.c_str(), level, action);
}

/// Logs the text of the id, formatted like printf's.
template <class... Arguments>
void Scc_LogMessage(LogLevel level, PaneAction action, UINT textId, const Arguments&... arguments) {
  WriteLog(level, action, FormatText(textId, arguments...));
}

/// Writes the compiler's current messages to the log file.
void Scc_LogCompileErrors(const IUB_Environment& environment);
