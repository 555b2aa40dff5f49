#include "framework/view/history.h"

#include <algorithm>

void CUB_History::Add(const ItemPtr& item) {
  if (std::ranges::find(items_, item) == items_.end()) items_.push_back(item);
}

ItemPtr CUB_History::Neighbour(int step) const {
  const auto found = std::ranges::find(items_, current_);
  const auto index = found - items_.begin() + step;
  return found != items_.end() && index >= 0 && index < std::ssize(items_) ? items_[index] : ItemPtr();
}
