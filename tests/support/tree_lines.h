#pragma once

// What a tree view shows, read as text.

#include <string>
#include <vector>

#include "platform/linkage.h"

namespace support {

/// Every item, collapsed or not, in pre-order: "name" for a root, "parent/name" below it.
std::vector<std::string> TreeLines(HWND tree);
/// The first item in pre-order whose text is that one; null for none.
HTREEITEM FindTreeItem(HWND tree, const std::string& text);
std::string TreeItemText(HWND tree, HTREEITEM item);

}  // namespace support
