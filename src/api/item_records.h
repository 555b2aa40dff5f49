#pragma once

// Turns items into the records that the library services work on.

#include <memory>
#include <vector>

#include "api/painter.h"
#include "api/util_entry.h"

struct UtilEntryDeleter;
/// Ends the record with its chain of library records. Its users include library/entry_records.h.
using UtilEntryPtr = std::unique_ptr<UtilEntry, UtilEntryDeleter>;

/// True for a library entry of any kind; false for null.
bool Lib_IsEntryItem(IUB_Item* item);

/// A cleared record of no particular kind.
UtilEntryPtr Lib_NewEntryRecord(const PainterService& painter);

/// Gives the record the item's kind, name, comment, path and the location that opens it, and a library
/// record that has only the path.
void Lib_EntryFromItem(const PainterService& painter, IUB_Item* item, UtilEntry& record);
UtilEntryPtr Lib_EntryFromItem(const PainterService& painter, IUB_Item* item);

/// The entries of the library list, or of the painter's `SearchLibraryPath` alone when that is set.
std::vector<UtilEntryPtr> Lib_CollectLibraryListEntries(const PainterService& painter);
