#pragma once

// VIDUV90.dll: the environment record, the profile, messages and help.

#include <span>

#include "platform/environment.h"

struct ClassFunction;

/// A service of the environment's container: a string object with the folder that the file dialogs were
/// last in. Whoever runs one registers a new string.
inline constexpr GUID IUB_LastDirectory = MakeGuid("7B1E0A22-52C4-4D6E-9A30-4B574C494239");

/// A service only in hosts whose libraries are read through the LMI_ functions.
inline constexpr GUID SID_UBLibraryListing = MakeGuid("7B1E0A23-52C4-4D6E-9A30-4B574C494239");

extern "C" {

IUB_Environment* WINAPI sys_GetEnvironment();

int WINAPI sys_ProfileGetInt(IUB_Environment* environment, const char* section, const char* key,
                             int fallback);
/// Returns the length of the text that was copied.
int WINAPI sys_ProfileGetString(IUB_Environment* environment, const char* section, const char* key,
                                const char* fallback, char* buffer, int size);
BOOL WINAPI sys_ProfileSetString(IUB_Environment* environment, const char* section, const char* key,
                                 const char* text);

/// Shows the string-table text, formatted like printf's, and returns the button that was pressed.
int __cdecl sys_MessageBoxRes(IUB_Environment* environment, HWND owner, const char* caption, UINT style,
                              HINSTANCE instance, UINT stringId, ...);
/// Shows the string-table text, formatted like printf's, in the status line.
void __cdecl sys_ShowStatusText(IUB_Environment* environment, HINSTANCE instance, UINT stringId, UINT flags,
                                ...);
void WINAPI sys_ShowHelpTopic(IUB_Environment* environment, UINT topic);
/// The help context that a script function gives: the number that its script returns; 0 for none.
UINT WINAPI sys_GetHelpContext(const ClassFunction* function);
/// `command` 1 shows the context of the help file.
void WINAPI sys_ShowHelpContext(IUB_Environment* environment, UINT command, UINT context);

/// The environment keeps the font.
HFONT WINAPI sys_GetDialogFont(IUB_Environment* environment);

/// Brackets a long compile.
void WINAPI sys_SetBuildInProgress(IUB_Environment* environment, BOOL inProgress);
/// These show the compiler's messages: after a compile that failed, after one that succeeded with
/// warnings, and after a build that failed.
void WINAPI sys_ShowCompileErrors(IUB_Environment* environment, HWND owner);
void WINAPI sys_ShowCompileErrorsEx(IUB_Environment* environment, HWND owner);
void WINAPI sys_ShowBuildErrors(IUB_Environment* environment, HWND owner);

/// Centres the window over `reference`, or on the screen for null.
void WINAPI sys_CenterWindow(HWND reference, HWND window);
/// Posts the message to the frame window and every painter; may be called from any thread.
void WINAPI sys_PostHostMessage(IUB_Environment* environment, UINT message, WPARAM wParam);

void WINAPI sys_Ord506(IUB_Environment* environment, HWND window, int x, int y, HINSTANCE instance,
                       UINT bitmapId, UINT flags, HBITMAP bitmap, HDC dc);
void WINAPI sys_Ord754(IUB_Environment* environment, HWND painter);
BOOL WINAPI sys_Ord908(const char* path, BOOL open);
BOOL WINAPI sys_Ord892(IUB_Environment* environment, char* name, int size, int libraryType);
}

/// True when the environment has a painter or an editor for the file.
inline bool CanEditFile(const char* path) { return sys_Ord908(path, FALSE); }

/// A workspace becomes the open one, a target is added to it, any other file goes to its editor.
inline bool OpenInEnvironment(const char* path) { return sys_Ord908(path, TRUE); }

inline void DrawBitmapAt(IUB_Environment* environment, HWND window, POINT at, HINSTANCE instance,
                         HBITMAP bitmap, HDC dc) {
  sys_Ord506(environment, window, at.x, at.y, instance, 0, 0, bitmap, dc);
}

/// Tells the environment that a painter's command is over, so that it updates its menus and toolbars.
inline void EndPainterCommand(IUB_Environment* environment, HWND painter) {
  sys_Ord754(environment, painter);
}

/// The name of the object of that type that was opened last; false when there is none.
inline bool GetRememberedObject(IUB_Environment* environment, std::span<char> name, int libraryType) {
  return sys_Ord892(environment, name.data(), static_cast<int>(name.size()), libraryType);
}
