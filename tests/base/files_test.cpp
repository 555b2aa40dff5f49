#include "base/files.h"

#include "base/set_aside_file.h"
#include "tests/support/environment_test.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Files = EnvironmentTest;

TEST_F(Files, ACallFailedAfterItsEffectHasMadeItAndClosedWhatItOpened) {
  const std::string path = TestPath("made.txt");
  const HANDLE file = Fault(CallKind::File, 1, FaultTiming::AfterEffect).During([&] {
    return CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  });
  EXPECT_EQ(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_IO_DEVICE});
  EXPECT_EQ(FileText(path), "");
  EXPECT_TRUE(DeleteFileA(path.c_str())) << "the file is still open";
}

TEST_F(Files, AReplacementLeavesTheOldContentOrTheNewAndNothingElse) {
  for (const bool hasOldFile : {true, false}) {
    SCOPED_TRACE(hasOldFile ? "over a file" : "under a free name");
    ForEveryFault(CallKind::File, [&](Fault& fault) {
      const std::string path = TestPath("a.txt");
      if (hasOldFile) MakeFile(path, "old");
      const bool saved = fault.During([&] { return WriteWholeFile(path, "new"); });
      const auto old = hasOldFile ? std::optional<std::string>("old") : std::nullopt;
      EXPECT_EQ(FileText(path), saved ? "new" : old);
      EXPECT_EQ(FileNames(),
                saved || hasOldFile ? std::vector<std::string>{"a.txt"} : std::vector<std::string>{});
      RemoveFile(path);
    });
  }
}

// The batch writes its new files in a folder of its own, which its end removes unless a failure kept it.
TEST_F(Files, ABatchOfReplacementsLeavesTheOldContentOrTheNewAndNothingElse) {
  ForEveryFault(CallKind::File, [&](Fault& fault) {
    const std::string a = MakeFile("a.txt", "old a");
    const std::string b = MakeFile("b.txt", "old b");
    bool savedA = false, savedB = false;
    fault.During([&] {
      const ReplacementBatch batch;
      savedA = WriteWholeFile(a, "new a");
      savedB = WriteWholeFile(b, "new b");
      return savedA && savedB;
    });
    EXPECT_EQ(FileText(a), savedA ? "new a" : "old a");
    EXPECT_EQ(FileText(b), savedB ? "new b" : "old b");
    std::vector<std::string> left = FileNames();
    std::erase(left, "a.txt");
    std::erase(left, "b.txt");
    // Only where the removal of the batch's folder failed, the last call, and then empty.
    if (!left.empty()) {
      EXPECT_TRUE(savedA && savedB);
      ASSERT_THAT(left, testing::SizeIs(1));
      EXPECT_THAT(FileNames(left[0]), IsEmpty());
      RemoveFolder(TestPath(left[0]));
    }
    RemoveFile(a);
    RemoveFile(b);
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

// Whatever the moves report, the old file is in its place or, once committed, gone; never under another name.
TEST_F(Files, AFileSetAsideComesBackUnlessCommitted) {
  for (const bool commits : {false, true}) {
    SCOPED_TRACE(commits ? "committed" : "abandoned");
    ForEveryFault(CallKind::File, [&](Fault& fault) {
      const std::string path = MakeFile("a.txt", "old");
      const bool isReplaced = fault.During([&] {
        SetAsideFile old(path);
        const bool isWritten = old && WriteWholeFile(path, "new");
        if (isWritten && commits) old.Commit();
        return isWritten && commits;
      });
      EXPECT_EQ(FileText(path), isReplaced ? "new" : "old");
      EXPECT_THAT(FileNames(), ElementsAre("a.txt"));
    });
  }
}

TEST_F(Files, ANameThatHadNoFileIsFreeAgainWithoutACommit) {
  ForEveryFault(CallKind::File, [&](Fault& fault) {
    const std::string path = TestPath("a.txt");
    fault.During([&] {
      const SetAsideFile none(path);
      EXPECT_TRUE(none);
      return WriteWholeFile(path, "new");
    });
    EXPECT_THAT(FileNames(), IsEmpty());
  });
}

}  // namespace
