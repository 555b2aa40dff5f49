#include "base/files.h"

#include "tests/support/environment_test.h"

namespace {

using testing::ElementsAre;
using Files = EnvironmentTest;

TEST_F(Files, AReplacementLeavesTheOldContentOrTheNewAndNothingElse) {
  ForEveryFault(CallKind::File, [](Fault& fault) {
    const std::string path = MakeFile("a.txt", "old");
    const bool saved = fault.During([&] { return WriteWholeFile(path, "new"); });
    EXPECT_EQ(FileText(path), saved ? "new" : "old");
    EXPECT_THAT(FileNames(), ElementsAre("a.txt"));
  });
}

TEST_F(Files, NothingChangesWithoutACommitOrForAReadOnlyFile) {
  const std::string path = MakeFile("a.txt", "old");
  FileReplacement{path}.Write("abandoned");
  ASSERT_TRUE(SetReadOnly(path, true));
  EXPECT_FALSE(WriteWholeFile(path, "new"));
  EXPECT_EQ(FileText(path), "old");
  EXPECT_THAT(FileNames(), ElementsAre("a.txt"));
}

}  // namespace
