#include "base/pointer_map.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

namespace {

// Keys spaced as the blocks of a heap are, so that many share their home slot and the runs wrap around the
// end of the table.
const void* KeyAt(int index) {
  return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(index + 1) * 64);
}

TEST(PointerMap, AgreesWithAnOrderedMapThroughAddsChangesAndRemovals) {
  PointerMap<int> table;
  std::map<const void*, int> expected;
  std::mt19937 random(7);
  // Most of the keys are in the table at any time, near what it holds before it grows, so that its runs are
  // long and some wrap around its end.
  constexpr int kKeys = 1'150;
  for (int step = 0; step < 10'000; ++step) {
    const void* key = KeyAt(static_cast<int>(random() % kKeys));
    if (random() % 5 < 2) {
      EXPECT_EQ(table.Erase(key), expected.erase(key) == 1);
    } else {
      table.Set(key, step);
      expected[key] = step;
    }
    for (int index = 0; index < kKeys; ++index) {
      const int* found = table.Find(KeyAt(index));
      const auto wanted = expected.find(KeyAt(index));
      ASSERT_EQ(found != nullptr, wanted != expected.end()) << "key " << index << " at step " << step;
      if (found) {
        ASSERT_EQ(*found, wanted->second);
      }
    }
  }
  std::map<const void*, int> visited;
  table.ForEach([&](const void* key, int value) { visited.emplace(key, value); });
  EXPECT_EQ(visited, expected);
  EXPECT_EQ(table.size(), expected.size());
}

TEST(PointerMap, KeepsWhatItHeldWhenItGrowsAndAddsNothingForTheNullPointer) {
  PointerMap<int> table;
  EXPECT_EQ(table.Find(nullptr), nullptr);
  EXPECT_FALSE(table.Erase(KeyAt(0)));
  table.Reserve(3);
  for (int index = 0; index < 1'000; ++index) table.Set(KeyAt(index), index);
  for (int index = 0; index < 1'000; ++index) ASSERT_EQ(*table.Find(KeyAt(index)), index);
  EXPECT_EQ(table.Find(nullptr), nullptr);
  EXPECT_EQ(table.size(), 1'000u);
}

// A heap hands out again, in the order in which they were freed, the blocks that the keys of a table stood
// for, which are freed in the order that the table visits them: a list that is closed, and another that
// fills.
TEST(PointerMap, KeysInTheOrderThatATableVisitedThemStayNearTheirOwnSlots) {
  // Far fewer than a look-up walks where the keys crowd one end of the table, and far more than it walks
  // where they spread.
  constexpr std::size_t kNear = 200;
  constexpr int kFirst = 50'000, kSecond = 10'000;
  PointerMap<int> first;
  for (int index = 0; index < kFirst; ++index) first.Set(KeyAt(index), index);
  std::vector<const void*> visited;
  first.ForEach([&](const void* key, int) { visited.push_back(key); });

  PointerMap<int> second;
  for (int index = 0; index < kSecond; ++index) second.Set(visited[index], index);
  EXPECT_LT(second.LongestProbe(), kNear);
}

}  // namespace
