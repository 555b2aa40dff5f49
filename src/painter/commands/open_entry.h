#pragma once

// Opening a library entry in the environment's painter for its kind.

#include <optional>
#include <string>

#include "api/object_kinds.h"
#include "api/open_request.h"
#include "api/painter_state.h"
#include "platform/environment.h"

/// A request of the pool, cleared, for the entry of the library; nothing when a name or the path does not
/// fit. `url` may be empty.
PainterOpenRequest* BuildOpenRequest(Pool* pool, std::string_view entryName, std::string_view libraryPath,
                                     OpenMode mode, std::string_view url);

/// The painter that opens entries of the kind, and what it is asked to do; nothing for a kind without one.
struct PainterCodes {
  UINT painter;
  UINT action;
};
std::optional<PainterCodes> OpenCodesOf(EntryKind kind, const IUB_Environment& environment);
/// The painter that makes a new object inheriting from an entry of the kind; nothing for one that cannot.
std::optional<PainterCodes> InheritCodesOf(const KindInfo& kind);

/// Opens the entry, named without its type code. Without an environment the painter's is taken, or that of
/// the workspace's target named for the library. With `checkFirst` the user is asked about an entry that is
/// not checked out.
void Search_OpenEntry(PainterStateBlock& state, const std::string& library, const std::string& entryName,
                      EntryKind kind, bool checkFirst, std::string_view url, OpenMode mode,
                      IUB_Environment* environment);

/// Tells the user that the entry is in no target, or not in the library list; gives the button.
int Search_NotInListMessage(HWND owner, const std::string& entryName, IUB_ServiceContainer* services);
