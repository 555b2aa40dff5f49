#pragma once

#include <optional>

#include "api/item_records.h"
#include "base/location.h"

/// Fills the record as `Lib_EntryFromItem` does but for the location that opens the entry, which it gives as
/// parts instead of writing it into the record: nothing for an item without a location of its own.
std::optional<Location> Lib_EntryAndOpenLocation(const PainterService& painter, IUB_Item* item,
                                                 UtilEntry& record);
