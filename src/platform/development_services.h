#pragma once

// KWDEV90.dll: the libraries of the application that is open in an environment record, and its build.

#include <string>

#include "platform/environment.h"

struct PainterStateBlock;

extern "C" {

/// The library that new objects go to. `path` has room for MAX_PATH bytes, and is empty when no application
/// is open.
void WINAPI dev_GetCurrentLibrary(IUB_Environment* environment, char* path);
void WINAPI dev_SetCurrentLibrary(IUB_Environment* environment, const char* path);

/// Compiles the application's objects, all of them or those that have changed. The compiler keeps the
/// messages of a build that fails.
BOOL WINAPI dev_BuildTarget(IUB_Environment* environment, BOOL full, BOOL quiet);

char* WINAPI dev_Ord407(IUB_Environment* environment, const char* library, const char* application);
BOOL WINAPI dev_Ord408(IUB_Environment* environment, const char* library, const char* application,
                       const char* libraries, BOOL save);
BOOL WINAPI dev_Ord409(IUB_Environment* environment, const char* library, const char* application,
                       const char* libraries);
void WINAPI dev_Ord625(IUB_Environment* environment, const char* libraries);
int WINAPI dev_Ord628(IUB_Environment* environment, char* buffer, int* size);

/// Bring the application of the painter's environment in effect up to this version, or convert its
/// texts between ANSI and Unicode. The environment tells the user how it went.
int WINAPI dev_Migrate(HWND painter, PainterStateBlock* state);

void WINAPI dev_Ord626(char* path, int size);
int WINAPI dev_ConvertAppToUnicode(HWND painter, PainterStateBlock* state);
int WINAPI dev_ConvertAppToAnsi(HWND painter, PainterStateBlock* state);

/// The libraries that the development search list adds, separated by ";". `buffer` has room for MAX_PATH
/// bytes times four.
void WINAPI dev_GetLibraryList(IUB_Environment* environment, char* buffer);
void WINAPI dev_Ord437(IUB_Environment* environment, char* buffer);
void WINAPI dev_Ord430(IUB_Environment* environment, char* buffer, int flags);

// An environment that runs the open dialog itself hears of the user's moves and of the choice.
void WINAPI dev_Ord3(IUB_Environment* environment, HWND dialog, UINT code, const char* typeFilter);
void WINAPI dev_Ord403(IUB_Environment* environment, const char* library);
void WINAPI dev_Ord405(IUB_Environment* environment, const char* name);
}

inline constexpr std::size_t kSearchListSize = 4 * MAX_PATH;

/// The folder of the environment's own libraries, which the object dialogs do not offer.
inline std::string EnvironmentLibraryFolder(IUB_Environment* environment) {
  std::string folder(MAX_PATH, '\0');
  dev_Ord437(environment, folder.data());
  return folder.substr(0, folder.find('\0'));
}

/// The libraries, separated by ";", that the environment keeps to itself.
inline std::string HiddenLibraries(IUB_Environment* environment) {
  std::string libraries(MAX_PATH, '\0');
  dev_Ord430(environment, libraries.data(), 0);
  return libraries.substr(0, libraries.find('\0'));
}

inline void ReportDialogNotice(IUB_Environment* environment, HWND dialog, UINT code, const char* typeFilter) {
  dev_Ord3(environment, dialog, code, typeFilter);
}

inline void ReportChosenObject(IUB_Environment* environment, const char* library, const char* name) {
  dev_Ord405(environment, name);
  dev_Ord403(environment, library);
}

/// The application's libraries, separated by ";", as a block of the environment's pool; null for none.
inline char* GetLibraryListText(IUB_Environment* environment, const ApplicationRecord& application) {
  return dev_Ord407(environment, application.library, application.name);
}

/// Gives the run time another library list. The texts may be those of the current application record.
inline bool UseLibraryList(IUB_Environment* environment, const char* library, const char* application,
                           const char* libraries) {
  return dev_Ord409(environment, library, application, libraries);
}

/// Makes the list the target's own; with `save` also in the target file.
inline bool SetTargetLibraryList(IUB_Environment* environment, const char* library, const char* application,
                                 const char* libraries, bool save) {
  return dev_Ord408(environment, library, application, libraries, save);
}

/// The library of the environment that holds the ancestors of the launcher's frame and menu; empty when
/// there is none.
inline std::string TemplateLibrary() {
  char path[MAX_PATH] = {};
  dev_Ord626(path, MAX_PATH);
  return path;
}

/// Remembers the libraries that are selected in the object dialogs, each followed by ";".
inline void SetLibrarySelection(IUB_Environment* environment, const char* libraries) {
  dev_Ord625(environment, libraries);
}

/// False when the buffer is too small; `size` then says what is needed.
inline bool GetLibrarySelection(IUB_Environment* environment, char* buffer, int* size) {
  return dev_Ord628(environment, buffer, size) != -1;
}
