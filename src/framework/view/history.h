#pragma once

#include "base/item_properties.h"

/// The roots that a browser has shown, each item once, in the order of their first visits. A new root
/// after going back cuts nothing off.
class CUB_History {
 public:
  void SetCurrent(ItemPtr item) { current_ = std::move(item); }
  void Add(const ItemPtr& item);
  void Clear() { *this = {}; }

  const ItemPtr& current() const { return current_; }
  /// Empty when there is none.
  ItemPtr GetPrevious() const { return Neighbour(-1); }
  ItemPtr GetNext() const { return Neighbour(1); }

 private:
  ItemPtr Neighbour(int step) const;

  ItemPtr current_;
  std::vector<ItemPtr> items_;
};
