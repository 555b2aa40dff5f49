// The sandbox must notice each kind of misdeed, or no other test can be trusted.

#include <set>
#include <tuple>

#include "base/files.h"
#include "base/messages.h"
#include "base/profile.h"
#include "tests/support/environment_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

TEST(Sandbox, ReportsEachMisdeed) {
  const std::pair<const char*, void (*)(Pool*)> kMisdeeds[] = {
      {"Leaked heap", [](Pool*) { vm_MemAlloc(8); }},
      {"Leaked pool", [](Pool* pool) { vm_PoolAlloc(pool, 8, 0); }},
      {"Overrun",
       [](Pool*) {
         char* const block = static_cast<char*>(vm_MemAlloc(8));
         block[8] = 'x';
         vm_MemFree(block);
       }},
      {"freed twice",
       [](Pool*) {
         void* const block = vm_MemAlloc(8);
         vm_MemFree(block);
         vm_MemFree(block);
       }},
      {"Unanswered message box: Sure?", [](Pool*) { Lib_MessageBox(nullptr, "Sure?", kQuestion); }},
      {"never shown: Sure?", [](Pool*) { ExpectMessage("Sure?"); }},
  };
  for (const auto& [problem, misdeed] : kMisdeeds) {
    Sandbox sandbox;
    misdeed(sandbox.environment().pool);
    EXPECT_THAT(sandbox.End(), ElementsAre(HasSubstr(problem)));
  }
}

TEST(Sandbox, LeavesNothingForTheNext) {
  std::string file;
  for (int run = 0; run < 2; ++run) {
    Sandbox sandbox;
    IUB_Environment* const environment = &sandbox.environment();
    EXPECT_EQ(ReadProfileText(environment, "kw", "text"), "");
    sys_ProfileSetString(environment, "kw", "text", " \"quoted\" ");
    EXPECT_EQ(ReadProfileText(environment, "kw", "text"), " \"quoted\" ");
    OpenTarget({"app.kwl"});
    SetReadOnly(file = MakeFile("deep\\down\\file.txt"), true);

    EXPECT_THAT(sandbox.End(), IsEmpty());
    EXPECT_FALSE(PathExists(file));
  }
}

using FaultTest = EnvironmentTest;

TEST_F(FaultTest, EveryFileCallOfAReplacementFailsInTurn) {
  int failures = 0;
  ForEveryFault(CallKind::File, [&](Fault& fault) {
    const std::string file = MakeFile("a.txt", "old");
    const bool saved = fault.During([&] { return WriteWholeFile(file, "new"); });
    failures += !saved;
    EXPECT_TRUE(FileText("a.txt") == (saved ? "new" : "old") ||
                (fault.blinds() && FileText("a.txt") == "new"));
    // What no call could delete any more is the unfinished new file.
    std::vector<std::string> names = FileNames();
    if (fault.persists())
      std::erase_if(names, [](const std::string& name) { return name.starts_with("~kw"); });
    EXPECT_THAT(names, ElementsAre("a.txt"));
    for (const std::string& name : FileNames()) RemoveFile(TestPath(name));
  });
  EXPECT_GE(failures, 3);
}

// Each file is deleted in one call, and a deletion that failed asks whether the file is still there.
TEST_F(FaultTest, AFaultGoesOnAsItsModeSays) {
  const FaultTiming before = FaultTiming::BeforeEffect, after = FaultTiming::AfterEffect;
  for (const FaultMode mode :
       {FaultMode::OneCall, FaultMode::Persistent, FaultMode::CannotTell, FaultMode::LostShare}) {
    for (const FaultTiming timing : {before, after}) {
      SCOPED_TRACE(NameOf(mode) + (timing == after ? ", after the effect" : ""));
      const std::string first = MakeFile("a.txt"), second = MakeFile("b.txt"), third = MakeFile("c.txt");
      Fault fault(CallKind::File, 1, timing, mode);
      bool removed[2];
      Presence seen;
      fault.During([&] {
        removed[0] = RemoveFile(first);
        removed[1] = RemoveFile(second);
        seen = PresenceOf(third);
      });
      EXPECT_TRUE(fault.happened());
      EXPECT_EQ(removed[0], timing == after && !fault.blinds());
      EXPECT_EQ(removed[1], !fault.persists() || (timing == after && !fault.blinds()));
      EXPECT_EQ(PathExists(first), timing == before);
      EXPECT_EQ(PathExists(second), fault.persists() && timing == before);
      EXPECT_EQ(seen, fault.blinds() ? Presence::Unknown : Presence::Present);
      EXPECT_TRUE(RemoveFile(third) && PresenceOf(third) == Presence::Absent) << "the fault has ended";
      RemoveFile(first), RemoveFile(second);
    }
  }
}

TEST_F(FaultTest, ALookUpAloneFailsWithoutSayingTheNameIsAbsent) {
  const std::string file = MakeFile("a.txt", "");
  std::vector<Presence> seen;
  bool isEmpty = true;
  const unsigned fileCalls = host::host_CallCount(CallKind::File);
  Fault(CallKind::LookUp, 2).During([&] {
    for (int look = 0; look < 3; ++look) seen.push_back(PresenceOf(file));
    host::host_FailNthCall(CallKind::LookUp, 1);
    isEmpty = IsEmptyFile(file);
    EXPECT_EQ(host::host_CallCount(CallKind::File), fileCalls);
  });
  EXPECT_THAT(seen, ElementsAre(Presence::Present, Presence::Unknown, Presence::Present));
  EXPECT_FALSE(isEmpty) << "the extended look-up fails too";
  EXPECT_TRUE(IsEmptyFile(file));
}

TEST_F(FaultTest, TheLoopRunsEveryModeItIsGivenAndLooksUpAloneWhereTheDiskCannotTell) {
  std::set<std::tuple<CallKind, FaultTiming, FaultMode>> loops;
  ForEveryFault(CallKind::File, {FaultMode::Persistent, FaultMode::CannotTell}, [&](Fault& fault) {
    const std::string file = MakeFile("a.txt");
    const bool removed = fault.During([&] { return RemoveFile(file); });
    EXPECT_TRUE(!removed || !PathExists(file));
    loops.emplace(fault.kind(), fault.timing(), fault.mode());
  });
  const FaultTiming before = FaultTiming::BeforeEffect, after = FaultTiming::AfterEffect;
  EXPECT_THAT(loops, testing::UnorderedElementsAre(std::tuple(CallKind::File, before, FaultMode::Persistent),
                                                   std::tuple(CallKind::File, before, FaultMode::CannotTell),
                                                   std::tuple(CallKind::File, after, FaultMode::Persistent),
                                                   std::tuple(CallKind::File, after, FaultMode::CannotTell),
                                                   std::tuple(CallKind::LookUp, before, FaultMode::OneCall)));
}

}  // namespace
