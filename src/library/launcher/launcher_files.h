#pragma once

// The file dialogs of the launcher wizard, and its version numbers, also as the environment calls them.

#include <optional>
#include <string>

#include "platform/environment.h"
#include "platform/vm_objects.h"

enum class IconFileKind : int { Cursor = 0, Icon = 2 };

/// Each gives nothing when the user cancels. The executable's dialog does not ask before a file is replaced.
std::optional<std::string> ChooseExecutableFile(IUB_Environment* environment, HWND owner,
                                                const std::string& initial);
std::optional<std::string> ChooseIconFile(IUB_Environment* environment, HWND owner, IconFileKind kind,
                                          const std::string& initial, bool mayBeEmpty);

extern "C" {

/// A copy in the environment's pool, or null.
char* WINAPI KL_UtilGetExeFile(IUB_Environment* environment, HWND owner, const char* initial);
char* WINAPI KL_IconCursorDlg(IUB_Environment* environment, HWND owner, int kind, const char* initial,
                              BOOL flag);
/// True when the text is canonical; `canonical` receives the canonical form in any case.
BOOL WINAPI KL_UtilValidateVersionInfo(IUB_Environment* environment, const char* text,
                                       IUB_StringObject** canonical);
}
