#pragma once

// Message boxes and the status line.

#include "api/util_entry.h"
#include "base/string_table.h"
#include "platform/system_services.h"

inline constexpr UINT kWarning = MB_ICONEXCLAMATION | MB_OK;
inline constexpr UINT kQuestion = MB_ICONQUESTION | MB_YESNO;
inline constexpr UINT kQuestionDefaultNo = kQuestion | MB_DEFBUTTON2;
inline constexpr UINT kQuestionOrCancel = MB_ICONQUESTION | MB_YESNOCANCEL;

/// Shows the text under the caption "Library" and returns the button. `owner` may be null.
int Lib_MessageBox(HWND owner, const std::string& text, UINT style = kWarning);
int Lib_MessageBox(HWND owner, UINT textId, UINT style = kWarning);

/// Has the environment show a formatted text of the string table, and returns the button.
template <class... Arguments>
int ShowMessage(IUB_Environment* environment, HWND owner, const std::string& caption, UINT style, UINT textId,
                const Arguments&... arguments) {
  return sys_MessageBoxRes(environment, owner, caption.c_str(), style, ModuleInstance(), textId,
                           FormatArgument(arguments)...);
}

template <class... Arguments>
void ShowStatus(IUB_Environment* environment, UINT textId, const Arguments&... arguments) {
  sys_ShowStatusText(environment, ModuleInstance(), textId, 0, FormatArgument(arguments)...);
}

/// Shows a status text whose "%s" is the entry, as in "c:\app\main.kwl(w_main)".
void Lib_StatusText(IUB_Environment* environment, const UtilEntry& entry, UINT textId);

/// Puts the environment's idle text back.
void ResetStatus(IUB_Environment* environment);
