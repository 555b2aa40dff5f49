#include "base/text_blocks.h"

#include "tests/support/environment_test.h"

namespace {

using TextBlocksTest = EnvironmentTest;

std::size_t BlocksFrom(std::size_t before) { return host::host_LiveBlockCount() - before; }

// Every text stays as it was put while many more come, short ones share a few blocks, and one too long to
// share takes a block of its own without spilling over its room (the guarded heap would find that).
TEST_F(TextBlocksTest, KeepsEveryTextInPlaceInAFewBlocks) {
  constexpr int kTexts = 3'000;
  const std::size_t before = host::host_LiveBlockCount();
  std::vector<std::pair<std::string, std::string_view>> added;
  {
    TextBlocks store;
    for (int text = 0; text < kTexts; ++text) {
      std::string wanted = "text " + std::to_string(text);
      if (text % 1000 == 999) wanted.append(40'000, 'x');
      if (text % 500 == 7) wanted.clear();
      const std::string_view kept = store.Add(wanted);
      added.emplace_back(std::move(wanted), kept);
    }
    EXPECT_LT(BlocksFrom(before), 12u);
    for (const auto& [wanted, kept] : added) ASSERT_EQ(kept, wanted);
  }
  EXPECT_EQ(BlocksFrom(before), 0u);
}

// A store whose heap refuses a block adds nothing and goes on once the heap gives again.
TEST_F(TextBlocksTest, AStoreThatGetsNoBlockAddsNothing) {
  TextBlocks store;
  const std::string_view first = store.Add("first");
  const std::string longer(20'000, 'y');
  host::host_FailNthCall(CallKind::Allocation, 1);
  EXPECT_THROW(store.Add(longer), std::bad_alloc);
  EXPECT_TRUE(host::host_CallHasFailed(CallKind::Allocation));
  EXPECT_EQ(store.Add(longer), longer);
  EXPECT_EQ(store.Add("second"), "second");
  EXPECT_EQ(first, "first");
}

}  // namespace
