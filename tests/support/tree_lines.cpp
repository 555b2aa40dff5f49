#include "tests/support/tree_lines.h"

#include <commctrl.h>

namespace support {
namespace {

HTREEITEM FirstChild(HWND tree, HTREEITEM item) {
  return item == TVI_ROOT ? TreeView_GetRoot(tree) : TreeView_GetChild(tree, item);
}

void AddLines(HWND tree, HTREEITEM item, const std::string& path, std::vector<std::string>& lines) {
  for (HTREEITEM child = FirstChild(tree, item); child; child = TreeView_GetNextSibling(tree, child)) {
    const std::string line =
        path.empty() ? TreeItemText(tree, child) : path + "/" + TreeItemText(tree, child);
    lines.push_back(line);
    AddLines(tree, child, line, lines);
  }
}

HTREEITEM FindBelow(HWND tree, HTREEITEM item, const std::string& text) {
  for (HTREEITEM child = FirstChild(tree, item); child; child = TreeView_GetNextSibling(tree, child)) {
    if (TreeItemText(tree, child) == text) return child;
    if (const HTREEITEM found = FindBelow(tree, child, text)) return found;
  }
  return nullptr;
}

}  // namespace

std::string TreeItemText(HWND tree, HTREEITEM item) {
  char text[256] = "";
  TVITEMA read{.mask = TVIF_TEXT, .hItem = item, .pszText = text, .cchTextMax = sizeof text};
  TreeView_GetItem(tree, &read);
  return text;
}

std::vector<std::string> TreeLines(HWND tree) {
  std::vector<std::string> lines;
  AddLines(tree, TVI_ROOT, {}, lines);
  return lines;
}

HTREEITEM FindTreeItem(HWND tree, const std::string& text) { return FindBelow(tree, TVI_ROOT, text); }

}  // namespace support
