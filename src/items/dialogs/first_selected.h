#pragma once

#include "api/browser.h"
#include "base/item_properties.h"

/// Empty when the browser is null or nothing is selected.
inline ItemPtr FirstSelectedItem(IUB_Browser* browser) {
  const auto selection = Elements<IUB_Item>(Fetch(browser, &IUB_Browser::GetSelectedItems));
  return selection.empty() ? nullptr : selection.front();
}
