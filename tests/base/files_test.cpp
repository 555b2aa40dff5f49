#include "base/files.h"

#include <filesystem>
#include <set>

#include "base/paths.h"
#include "base/set_aside_file.h"
#include "tests/support/environment_test.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Files = EnvironmentTest;

/// Every file of the sandbox but those named holds part of one of the new contents; only a fault that went
/// on may leave such a file, since then nothing can delete it.
void ExpectOnlyUnfinished(const std::set<std::string, std::less<>>& names,
                          const std::vector<std::string>& contents, const Fault& fault,
                          const std::string& folder = {}) {
  for (const std::string& name : FileNames(folder)) {
    const std::string path = folder.empty() ? name : folder + "\\" + name;
    if (names.contains(path)) continue;
    if (IsDirectory(TestPath(path))) {
      ExpectOnlyUnfinished(names, contents, fault, path);
      continue;
    }
    EXPECT_TRUE(fault.persists()) << path << " is left";
    const std::string text = FileText(path).value_or("");
    EXPECT_TRUE(
        std::ranges::any_of(contents, [&](const std::string& content) { return content.starts_with(text); }))
        << path << " holds " << text;
  }
}

void RemoveEverything() {
  for (const std::string& name : FileNames()) std::filesystem::remove_all(TestPath(name));
}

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

// A change of attributes that reported failure is judged by the disk, and where that fails too the code is
// still that of the call that failed first.
TEST_F(Files, AChangeOfAttributesKeepsTheCodeOfTheCallThatFailed) {
  ForEveryFault(CallKind::File, [&](Fault& fault) {
    const std::string path = TestPath("a.txt");
    RemoveFile(path);
    MakeFile(path, "a");
    const auto [isSet, error] = fault.During([&] {
      const bool isSet = SetReadOnly(path, true);
      return std::pair(isSet, GetLastError());
    });
    EXPECT_TRUE(!isSet || IsReadOnly(path));
    if (!isSet) {
      EXPECT_EQ(error, static_cast<DWORD>(fault.kind() == CallKind::LookUp ? ERROR_NETNAME_DELETED
                                                                           : ERROR_IO_DEVICE));
    }
  });
}

// Where every later call fails too, a file that holds only some of the new content may stay beside the
// target, as nothing can delete it; where the disk cannot tell, a failure may have been a success. Once the
// fault is over, writing again finishes.
TEST_F(Files, AReplacementLeavesTheOldContentOrTheNewAndNothingElse) {
  for (const bool hasOldFile : {true, false}) {
    SCOPED_TRACE(hasOldFile ? "over a file" : "under a free name");
    ForEveryFault(CallKind::File, [&](Fault& fault) {
      const std::string path = TestPath("a.txt");
      if (hasOldFile) MakeFile(path, "old");
      const bool saved = fault.During([&] { return WriteWholeFile(path, "new"); });
      const auto old = hasOldFile ? std::optional<std::string>("old") : std::nullopt;
      const auto text = FileText(path);
      EXPECT_TRUE(text == (saved ? std::optional<std::string>("new") : old) ||
                  (fault.blinds() && text == "new"))
          << testing::PrintToString(text);
      ExpectOnlyUnfinished({"a.txt"}, {"new"}, fault);
      EXPECT_TRUE(saved || (WriteWholeFile(path, "new") && FileText(path) == "new"));
      RemoveEverything();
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
    const std::optional<std::string> texts[] = {FileText(a), FileText(b)};
    EXPECT_TRUE(texts[0] == (savedA ? "new a" : "old a") || (fault.blinds() && texts[0] == "new a"));
    EXPECT_TRUE(texts[1] == (savedB ? "new b" : "old b") || (fault.blinds() && texts[1] == "new b"));
    std::vector<std::string> left = FileNames();
    std::erase(left, "a.txt");
    std::erase(left, "b.txt");
    // Only where the removal of the batch's folder failed, the last call, and then empty; or where nothing
    // could be deleted any more, with what was left unfinished in it.
    if (!left.empty() && !fault.persists()) {
      EXPECT_TRUE(savedA && savedB);
      ASSERT_THAT(left, testing::SizeIs(1));
      EXPECT_THAT(FileNames(left[0]), IsEmpty());
    }
    ExpectOnlyUnfinished({"a.txt", "b.txt"}, {"new a", "new b"}, fault);
    const ReplacementBatch again;
    EXPECT_TRUE(WriteWholeFile(a, "new a") && WriteWholeFile(b, "new b"));
    RemoveEverything();
  });
}

// The copy is made beside its target; only a fault that goes on may leave it there.
TEST_F(Files, ACopyReplacesItsTargetWholeOrLeavesIt) {
  ForEveryFault(CallKind::File, [&](Fault& fault) {
    const std::string source = MakeFile("a.txt", "new");
    const std::string target = MakeFile("b.txt", "old");
    const bool isCopied = fault.During([&] { return ReplaceWithCopy(source, target); });
    EXPECT_TRUE(FileText(target) == (isCopied ? "new" : "old") ||
                (fault.blinds() && FileText(target) == "new"));
    EXPECT_EQ(FileText(source), "new");
    ExpectOnlyUnfinished({"a.txt", "b.txt"}, {"new"}, fault);
    RemoveEverything();
  });
}

// A file that has appeared under the name since the replacement began is another's.
TEST_F(Files, ANewFileDoesNotReplaceOneThatAppearedMeanwhileNorGoesToADevice) {
  const std::string path = TestPath("a.txt");
  {
    FileReplacement file(path);
    ASSERT_FALSE(file.hasOldFile());
    file.Write("new");
    MakeFile(path, "theirs");
    EXPECT_FALSE(file.Commit());
  }
  EXPECT_EQ(FileText(path), "theirs");
  EXPECT_THAT(FileNames(), ElementsAre("a.txt"));

  FileReplacement device("NUL");
  device.Write("gone");
  EXPECT_FALSE(device.Commit());
  EXPECT_EQ(device.error(), DWORD{ERROR_INVALID_NAME});
}

TEST_F(Files, NothingChangesWithoutACommitOrForAReadOnlyFile) {
  const std::string path = MakeFile("a.txt", "old");
  FileReplacement{path}.Write("abandoned");
  ASSERT_TRUE(SetReadOnly(path, true));
  EXPECT_FALSE(WriteWholeFile(path, "new"));
  EXPECT_EQ(FileText(path), "old");
  EXPECT_THAT(FileNames(), ElementsAre("a.txt"));
}

// Whatever the moves report, the old file is in its place or, once committed, gone; never under another name
// unless `Restore` says so, and never lost.
TEST_F(Files, AFileSetAsideComesBackUnlessCommitted) {
  for (const bool commits : {false, true}) {
    SCOPED_TRACE(commits ? "committed" : "abandoned");
    ForEveryFault(CallKind::File, [&](Fault& fault) {
      const std::string path = MakeFile("a.txt", "old");
      bool isBack = true;
      std::string aside;
      const bool isReplaced = fault.During([&] {
        SetAsideFile old(path);
        aside = old.asidePath();
        const bool isWritten = old && WriteWholeFile(path, "new");
        if (isWritten && commits) {
          old.Commit();
          return true;
        }
        isBack = old.Restore();
        return false;
      });
      if (isBack) {
        EXPECT_EQ(FileText(path), isReplaced ? "new" : "old");
      } else {
        // Where the disk could not tell, the old file may have come back after all.
        const auto asideName = std::string(FileNameOf(aside));
        EXPECT_TRUE(FileText(aside) == "old" || (fault.blinds() && FileText(path) == "old"));
        // A move back is tried again where the disk could not tell, so only a fault that goes on leaves
        // doubt.
        EXPECT_TRUE(fault.persists() || FileText(aside) == "old");
        ExpectOnlyUnfinished({"a.txt", asideName}, {"new"}, fault);
      }
      // A committed old file that could not be deleted is only a stale copy.
      if (isBack) ExpectOnlyUnfinished({"a.txt"}, {"new", isReplaced ? "old" : "new"}, fault);
      RemoveEverything();
    });
  }
}

TEST_F(Files, ANameThatHadNoFileIsFreeAgainWithoutACommit) {
  ForEveryFault(CallKind::File, [&](Fault& fault) {
    const std::string path = TestPath("a.txt");
    fault.During([&] {
      SetAsideFile none(path);
      // A name that the disk cannot show as free is not taken for free.
      EXPECT_EQ(bool(none), !host::host_CallHasFailed(CallKind::LookUp));
      if (none) static_cast<void>(WriteWholeFile(path, "new"));
    });
    // What nothing could delete any more is only some of the new content.
    if (!fault.persists()) {
      EXPECT_THAT(FileNames(), IsEmpty());
    }
    ExpectOnlyUnfinished({}, {"new"}, fault);
    RemoveEverything();
  });
}

}  // namespace
