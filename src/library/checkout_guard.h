#pragma once

// Keeps an entry that is under source control from being changed without a check-out.

#include <string>

#include "api/scc_session.h"

enum class GuardCode : int { None = 0, CheckedOutByOther = -20, NotCheckedOut = -22 };

/// The status of a source entry such as "w_main.srw"; `NotUsable` also without source control. When
/// neither the provider nor the cache can tell, an entry that exists counts as not checked out.
SccStatusCode EntryStatusCode(const IUB_Environment& environment, std::string_view library,
                              std::string_view sourceName);

enum class WhenLocked { Refuse, AskToOpen };

/// False for an entry that is under source control and not checked out by this user, unless the user is
/// asked and wants it all the same.
bool Scc_EntryStatus(IUB_Environment& environment, HWND window, std::string_view library,
                     std::string_view sourceName, WhenLocked whenLocked, SccStatusCode* status = nullptr);

/// What an operation is about to do to entries.
struct EntryChange {
  UINT operationId;  ///< The string that names it.
  bool deletes;      ///< Overwriting, unlike deleting, is not stopped by another user's check-out.
  bool mayContinue;  ///< A refusal asks whether to go on with the other entries.
};

enum class GuardDecision : int { Allowed = 1, SkipEntry = IDYES, Stop = IDNO };

/// Tells the user when the object, such as "w_main.win", may not be changed in the library.
GuardDecision Scc_GuardEntryChange(IUB_Environment& environment, HWND window, const EntryChange& change,
                                   std::string_view library, std::string_view objectName);

/// Empty without source control.
std::string Scc_LibraryProjectName(IUB_ServiceContainer* services);

/// True when the entry may not be changed. With a `prompt` that is given and not 0, `type` is a library type
/// code and the user is asked, unless `prompt` is -1; it is cleared when the entry is refused. Otherwise
/// `type` is an `ObjectKind`.
extern "C" BOOL WINAPI KL_IsEntryCheckedOut(IUB_Environment* environment, HWND window, const char* library,
                                            const char* name, int type, GuardCode* code, int* prompt);
