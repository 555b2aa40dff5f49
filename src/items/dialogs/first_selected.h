#pragma once

#include "api/browser.h"
#include "base/item_properties.h"

/// Empty when the browser is null or nothing is selected.
inline ItemPtr FirstSelectedItem(IUB_Browser* browser) {
  const auto selection = Fetch(browser, &IUB_Browser::GetSelectedItems);
  for (UB_InterfacePtr<IUnknown> next; selection && selection->Next(1, next.put(), nullptr) == S_OK;)
    if (auto item = Query<IUB_Item>(next)) return item;
  return nullptr;
}
