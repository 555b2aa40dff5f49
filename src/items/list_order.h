#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "base/text_blocks.h"

/// Keys that compare, byte for byte, as a sorted list box compares their texts.
std::string ListOrderKey(std::string_view text);
/// Appends the key of the text to `keys`.
void AppendListOrderKey(std::string& keys, std::string_view text);

/// Whether `left` comes before `right`, byte for byte as `<` has it. It compares a word at a time, where the
/// run time's comparison of memory takes a byte at a time.
inline bool ComesFirst(std::string_view left, std::string_view right) {
  const std::size_t common = std::min(left.size(), right.size());
  std::size_t at = 0;
  for (; at + sizeof(std::uint64_t) <= common; at += sizeof(std::uint64_t)) {
    std::uint64_t leftWord, rightWord;
    std::memcpy(&leftWord, left.data() + at, sizeof leftWord);
    std::memcpy(&rightWord, right.data() + at, sizeof rightWord);
    if (leftWord != rightWord) return __builtin_bswap64(leftWord) < __builtin_bswap64(rightWord);
  }
  for (; at < common; ++at)
    if (left[at] != right[at])
      return static_cast<unsigned char>(left[at]) < static_cast<unsigned char>(right[at]);
  return left.size() < right.size();
}

/// Sorts as a list box would sort the texts that `textOf` gives, and elements whose texts sort alike as
/// `tieBreak` has them, given their places before the sort.
template <class T, class TextOf, class TieBreak>
void SortInListOrder(std::vector<T>& elements, TextOf textOf, TieBreak tieBreak) {
  // The keys share a few blocks, which spares a block for each.
  TextBlocks keyTexts;
  std::string key;
  std::vector<std::string_view> keys;
  keys.reserve(elements.size());
  for (const T& element : elements) {
    key.clear();
    AppendListOrderKey(key, textOf(element));
    keys.push_back(keyTexts.Add(key));
  }
  std::vector<std::size_t> order(elements.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::ranges::sort(order, [&](std::size_t left, std::size_t right) {
    if (ComesFirst(keys[left], keys[right])) return true;
    return !ComesFirst(keys[right], keys[left]) && tieBreak(left, right);
  });

  std::vector<T> sorted;
  sorted.reserve(elements.size());
  for (const std::size_t index : order) sorted.push_back(std::move(elements[index]));
  elements = std::move(sorted);
}

/// The same, where elements whose texts sort alike keep their order.
template <class T, class TextOf>
void SortInListOrder(std::vector<T>& elements, TextOf textOf) {
  SortInListOrder(elements, textOf, [](std::size_t left, std::size_t right) { return left < right; });
}
