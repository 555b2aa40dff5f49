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
    if (const auto action = random() % 5; action < 2) {
      EXPECT_EQ(table.Erase(key), expected.erase(key) == 1);
    } else if (action == 2) {
      EXPECT_EQ(table.Add(key, step), expected.emplace(key, step).second);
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

// Counts how often a value is moved from one slot to another, which a removal does for each key after it in
// its run that may stand nearer its own slot.
struct MovedValue {
  static inline std::size_t moves = 0;
  MovedValue() = default;
  MovedValue(const MovedValue&) = default;
  MovedValue& operator=(MovedValue&&) noexcept {
    ++moves;
    return *this;
  }
};

// A heap hands out again, in the order in which they were freed, the blocks that the keys of a table stood
// for, which are freed in the order that the table visits them: a list that is closed, and another that
// fills. Where those keys crowd one end of the new table, its runs are as long as the keys are many, and each
// removal moves most of a run.
TEST(PointerMap, KeysInTheOrderThatATableVisitedThemStayNearTheirOwnSlots) {
  // Far fewer than the removals move where the keys crowd, and far more than they move where they spread.
  constexpr std::size_t kNearMovesPerKey = 20;
  constexpr int kFirst = 50'000, kSecond = 10'000;
  PointerMap<int> first;
  for (int index = 0; index < kFirst; ++index) first.Set(KeyAt(index), index);
  std::vector<const void*> visited;
  first.ForEach([&](const void* key, int) { visited.push_back(key); });

  PointerMap<MovedValue> second;
  second.Reserve(kSecond);
  for (int index = 0; index < kSecond; ++index) second.Set(visited[index], {});
  MovedValue::moves = 0;
  for (int index = 0; index < kSecond; ++index) ASSERT_TRUE(second.Erase(visited[index]));
  EXPECT_LT(MovedValue::moves, kSecond * kNearMovesPerKey);
}

}  // namespace
