#include "framework/view/item_order.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

/// A key and where the element stood, which tells whether equal keys kept their order.
using Element = std::pair<int, int>;

std::vector<Element> Numbered(const std::vector<int>& keys) {
  std::vector<Element> elements;
  for (const int key : keys) elements.emplace_back(key, static_cast<int>(elements.size()));
  return elements;
}

// Runs in order, equal keys across runs, runs of one element, and orders with too many runs to merge.
TEST(StableSortKeepingRunsTest, GivesWhatAStableSortGives) {
  std::vector<int> interleaved;
  for (int index = 0; index < 200; ++index) interleaved.push_back(index * 37 % 11);
  // Each run overlaps the next, so that equal keys stand in several of them.
  const auto runs = [](int count) {
    std::vector<int> keys;
    for (int run = 0; run < count; ++run)
      for (int index = 0; index < 50; ++index) keys.push_back((count - run) * 3 + index / 5);
    return keys;
  };
  const std::vector<std::vector<int>> cases = {
      {}, {7}, {1, 2, 2, 3, 5, 8}, runs(3), runs(4), interleaved, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0},
  };
  const auto less = [](const Element& left, const Element& right) { return left.first < right.first; };
  for (const std::vector<int>& keys : cases) {
    std::vector<Element> expected = Numbered(keys);
    std::ranges::stable_sort(expected, less);
    std::vector<Element> sorted = Numbered(keys);
    StableSortKeepingRuns(sorted, less);
    EXPECT_EQ(sorted, expected) << keys.size() << " elements";
  }
}

}  // namespace
