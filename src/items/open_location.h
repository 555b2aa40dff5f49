#pragma once

#include <optional>

#include "api/item_records.h"
#include "base/location.h"

/// Fills the record as `Lib_EntryFromItem` does but for its comment, its library record, for which the
/// record's own path stands, and the location that opens the entry, which it gives as parts instead of
/// writing it into the record: nothing for an item without a location of its own. What a search or an export
/// reads of an entry.
std::optional<Location> Lib_EntryAndOpenLocation(const PainterService& painter, IUB_Item* item,
                                                 UtilEntry& record);
