#pragma once

#include <algorithm>
#include <string>
#include <vector>

/// Keys that compare, byte for byte, as a sorted list box compares their texts.
std::string ListOrderKey(std::string_view text);

/// Sorts as a list box would sort the texts that `textOf` gives.
template <class T, class TextOf>
void SortInListOrder(std::vector<T>& elements, TextOf textOf) {
  std::vector<std::pair<std::string, T*>> keyed;
  keyed.reserve(elements.size());
  for (T& element : elements) keyed.emplace_back(ListOrderKey(textOf(element)), &element);
  std::ranges::sort(keyed);

  std::vector<T> sorted;
  sorted.reserve(elements.size());
  for (const auto& [key, element] : keyed) sorted.push_back(std::move(*element));
  elements = std::move(sorted);
}
