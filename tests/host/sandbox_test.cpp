// The sandbox must notice each kind of misdeed, or no other test can be trusted.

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
    EXPECT_EQ(FileText("a.txt"), saved ? "new" : "old");
    EXPECT_THAT(FileNames(), ElementsAre("a.txt"));
  });
  EXPECT_GE(failures, 3);
}

}  // namespace
