#pragma once

// A tree that the script browser fills, read past the browser, which hides its items from the host.

#include <string>
#include <vector>

#include "platform/linkage.h"

namespace support {

class ReferenceTree {
 public:
  /// Before or after the browser is attached.
  explicit ReferenceTree(HWND tree);

  HWND hwnd() const { return tree_; }
  /// TVM_GETNEXTITEM as the tree itself answers it.
  HTREEITEM Next(HTREEITEM item, UINT relation) const;
  std::vector<HTREEITEM> ChildrenOf(HTREEITEM parent) const;
  std::string Text(HTREEITEM item) const;
  int Image(HTREEITEM item) const;
  LPARAM Data(HTREEITEM item) const;

  /// The item of a path of texts below the last top item, each expanded on the way; null for none.
  HTREEITEM Open(const std::string& path) const;
  /// The texts below it, once it is expanded.
  std::vector<std::string> Children(const std::string& path) const;

  /// Drags each item in turn onto the window, which stands for a script, and gives what it was given.
  std::vector<std::string> DragOnto(HWND window, const std::vector<std::string>& paths) const;

 private:
  HWND tree_;
  WNDPROC treeProc_;
};

}  // namespace support
