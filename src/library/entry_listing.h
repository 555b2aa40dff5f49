#pragma once

// The painter's entry list: a list box of `UtilEntry` records, each library followed by its entries.

#include <functional>

#include "api/painter_state.h"
#include "api/util_entry.h"
#include "platform/vm_library.h"

/// An item of `PainterStateBlock::libraryLists`. The first one with a name is the one that is shown.
struct LibraryListRecord {
  char* name;
  UtilEntry* root;
};

/// Lists the library's entries that the Include options and the name filter let through, in the place of
/// those it had. False when it cannot be read or nothing matches the filter.
bool Lib_FillEntryListBox(PainterStateBlock& state, UtilEntry& library);

/// Lists anew the expanded libraries whose paths `hasChanged` picks, and keeps selection and caret.
void RefreshEntryList(PainterStateBlock& state, const std::function<bool(const char*)>& hasChanged,
                      bool keepTop);

extern "C" {

/// `changed` holds paths in lower case; null stands for every library.
void WINAPI KL_LibRefresh(PainterStateBlock* state, VmHash* changed, BOOL keepTop);

// Callbacks for the listing of a library; each adds a line to the work list box of a `PainterStateBlock`.
int WINAPI KL_LibEntryList(LibDirRecord* entry, void* state);
int WINAPI KL_UtilLibEntryListExt(EntryInfo* entry, void* state);
}
