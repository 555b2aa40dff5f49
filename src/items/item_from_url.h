#pragma once

#include "base/counted_object.h"
#include "base/host_string.h"
#include "base/location.h"

/// The body of an item's creation function. A text that is no location gives an item without one.
template <class Item, class... Arguments>
HRESULT CreateItemFromUrl(IUB_ServiceContainer* services, IUB_StringObject* url, REFIID iid, void** item,
                          Arguments... arguments) {
  return Guarded([&] {
    return CreateInstance<Item>(iid, item, services,
                                Location::TryParse(UB_StringText(url)).value_or(Location()), arguments...);
  });
}
