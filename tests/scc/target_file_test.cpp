/*
 * Tests how target text becomes a TargetFile and how the libraries it lists are made ready on
 * disk. The text tests hand strings straight to ParseTargetFile, while the TargetRefresh tests
 * work on real files in the test folder. Scc_CreateRefreshLibrary edits the vector it is given, so
 * tests that call it repeatedly fill the vector anew each time. Log checks rely on TakeLog
 * emptying the log, which is why it is called before the step under test.
 */
#include "scc/targets/target_file.h"

#include "base/files.h"
#include "base/library_file.h"
#include "scc/targets/refresh_libraries.h"
#include "tests/scc/scc_test.h"

namespace {

constexpr std::string_view kTarget = R"(Save Format v3.0
@begin Projects
 0 "1&p_exe&..\\\\build\\a.kwl";
 1 "0&p_net&\\\\server\\share\\\b.kwl";
@end;
AppName "a\\pp";
applib "\\\\server\\share\\app.kwl";
LibList "\\\\server\\share\\app.kwl;sub\\\\b.kwl;\\\\other\\c.kwl";
type "kw";
)";

// Backslashes are read differently by field. The appname keeps its text, so a\\pp stays a\\pp. In
// applib each pair becomes one, so four in front of a server name become two. In liblist and
// projects four in the middle of a path shrink to one (sub\\\\b.kwl gives sub\b.kwl), but four at
// the start of a path leave the two of a network path.
TEST(TargetFileText, IsReadByThreeRulesOfEscapeThatKeepNetworkPaths) {
  TargetFile expected{R"(a\\pp)",
                      R"(\\server\share\app.kwl)",
                      R"(\\server\share\app.kwl;sub\b.kwl;\\other\c.kwl;)",
                      {R"(1&p_exe&..\build\a.kwl)", R"(0&p_net&\\server\share\\b.kwl)"}};
  EXPECT_EQ(ParseTargetFile(kTarget, WithProjects::Yes), expected);
  expected.projects.clear();
  EXPECT_EQ(ParseTargetFile(kTarget, WithProjects::No), expected);
  // Without a Projects block the text is still valid, and the project list is empty even when
  // projects are asked for.
  EXPECT_EQ(ParseTargetFile(kTarget.substr(kTarget.find("AppName")), WithProjects::Yes), expected);
}

TEST(TargetFileText, EndsALibraryListAtItsClosingQuote) {
  const struct {
    const char* line;
    const char* libraries;
  } cases[] = {
      {R"(liblist "one\forms.kwl;two\views.kwl";)", R"(one\forms.kwl;two\views.kwl;)"},
      {R"(liblist "one\forms.kwl;two\views.kwl;")", R"(one\forms.kwl;two\views.kwl;)"},
      {R"(liblist "one\forms.kwl;two\views.kwl")", R"(one\forms.kwl;two\views.kwl)"},
      {R"(liblist "one\forms.kwl";two\views.kwl)", R"(one\forms.kwl;)"},
      {R"(liblist one\forms.kwl;two\views.kwl;")", R"(one\forms.kwl;two\views.kwl;)"},
  };
  for (const auto& row : cases) {
    const auto target = ParseTargetFile(std::string(R"(appname "a" applib "a.kwl" )") + row.line + "\r\ntype",
                                        WithProjects::No);
    ASSERT_TRUE(target) << row.line;
    EXPECT_EQ(target->libraryList, row.libraries) << row.line;
  }
}

TEST(TargetFileText, IsRefusedWhenCutOrOutOfShape) {
  // The longest prefix tried ends just before the closing quote of LibList, so a list without its
  // end is refused even though all its names are there.
  for (std::size_t length = 0; length <= kTarget.find("\";\ntype"); ++length)
    EXPECT_FALSE(ParseTargetFile(kTarget.substr(0, length), WithProjects::Yes)) << length;
  // The first text holds every field but has applib before appname, so the order of the fields
  // counts.
  const std::string texts[] = {
      R"(applib "a" appname "a" liblist "a";)",
      R"(appname "" applib "a" liblist "a";)",
      R"(@begin Projects appname "a" applib "a" liblist "a";)",
      R"(appname "a" applib ")" + std::string(260, 'a') + R"(" liblist "a";)",
      R"(appname "a" applib "a" liblist )",
      R"(appname "a" applib "a" liblist "";)",
      "appname \"a\" applib \"a\" liblist ;\r\n",
  };
  for (const std::string& text : texts) EXPECT_FALSE(ParseTargetFile(text, WithProjects::Yes)) << text;
}

using TargetRefresh = SccTest;

TEST_F(TargetRefresh, ReadsTheEnvironmentsOwnFileUnlessItIsInUse) {
  const std::string path = MakeTarget("Shop\\Shop.kwt", {"Shop\\Main.kwl", "Shared\\Base.kwl"});
  TargetFile target;
  ASSERT_EQ(Scc_ReadTargetFile(path, WithProjects::Yes, target), S_OK);
  EXPECT_THAT(Scc_SplitLibraryList(path, target),
              ElementsAre(ToLower(TestPath("shop\\main.kwl")), ToLower(TestPath("shared\\base.kwl"))));
  EXPECT_EQ(target.applicationLibrary, TestPath("Shop\\Main.kwl"));

  EXPECT_EQ(Scc_ReadTargetFile(MakeFile("empty.kwt"), WithProjects::No, target), kTargetFileUnreadable);
  // The holder shares reading, yet the read must fail: Scc_ReadTargetFile therefore needs either
  // write access or a file that nobody else is reading.
  const KernelHandle inUse(
      CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  EXPECT_EQ(Scc_ReadTargetFile(path, WithProjects::No, target), kTargetFileNotOpened);
}

TEST_F(TargetRefresh, KeepsAndCreatesLibrariesInsideTheLocalRootOnly) {
  Open();
  scc_.TakeLog();
  const std::string existing = MakeLibrary("root\\shared.kwl", {{"w_a.srw", "source"}});
  const std::string existingOutside = MakeLibrary("mine.kwl", {{"w_b.srw", "source"}});
  const std::string outside = TestPath("elsewhere\\a.kwl");
  const std::string inside = TestPath("root\\deep\\b.kwl");
  std::vector libraries = {existing, existingOutside, outside, inside};

  // Leaving out even one library makes the result E_FAIL, but the rest is still done: the vector
  // shrinks to the libraries that can be refreshed, and the missing one is created along with its
  // folder.
  EXPECT_EQ(Scc_CreateRefreshLibrary(pool(), TestPath("root"), libraries), E_FAIL);

  EXPECT_THAT(libraries, ElementsAre(existing, inside));
  EXPECT_THAT(EntryNames(existing), ElementsAre("w_a.srw"));
  EXPECT_THAT(EntryNames(existingOutside), ElementsAre("w_b.srw"));
  EXPECT_THAT(EntryNames(inside), IsEmpty());
  EXPECT_FALSE(PathExists(TestPath("elsewhere")));
  // The kept library adds no line, so the exact text also shows that nothing was reported about
  // it.
  EXPECT_EQ(scc_.TakeLog(), "Library outside the local project path left out: " + existingOutside +
                                "\r\nLibrary outside the local project path left out: " + outside +
                                "\r\nSuccessfully created library: " + inside + "\r\n");
}

// A library that one look at the disk failed to see is kept as it is.
TEST_F(TargetRefresh, KeepsALibraryThatALookFailedToSee) {
  Open();
  const std::string existing = MakeLibrary("root\\shared.kwl", {{"w_a.srw", "source"}});
  ForEveryFault(CallKind::LookUp, {FaultMode::OneCall}, [&](Fault& fault) {
    std::vector libraries = {existing};
    EXPECT_EQ(fault.During([&] { return Scc_CreateRefreshLibrary(pool(), TestPath("root"), libraries); }),
              S_OK);
    EXPECT_THAT(libraries, ElementsAre(existing));
    EXPECT_THAT(EntryNames(existing), ElementsAre("w_a.srw"));
  });
}

// What a store left of a library it could not finish is no library: it goes, and the next refresh makes it.
TEST_F(TargetRefresh, LeavesOutALibraryThatTheStoreLeftHalfWritten) {
  Open();
  scc_.TakeLog();
  const std::string library = TestPath("root\\b.kwl");
  std::vector libraries = {library};
  host::host_SetLibraryCreateCut(20);
  EXPECT_EQ(Scc_CreateRefreshLibrary(pool(), TestPath("root"), libraries), E_FAIL);
  EXPECT_THAT(libraries, IsEmpty());
  EXPECT_FALSE(PathExists(library));
  EXPECT_EQ(scc_.TakeLog(), "Unable to create library: " + library + "\r\n");

  // The cut has to be lifted before the second try, and the vector filled again because the failed
  // call emptied it.
  host::host_SetLibraryCreateCut(-1);
  libraries = {library};
  EXPECT_EQ(Scc_CreateRefreshLibrary(pool(), TestPath("root"), libraries), S_OK);
  EXPECT_TRUE(LibraryFile(pool(), library));
}

// A store may make the library and then report a failure; the library counts as made.
TEST_F(TargetRefresh, KeepsALibraryThatTheStoreMadeWhateverItReported) {
  Open();
  const std::string library = TestPath("root\\b.kwl");
  ForEveryFault(CallKind::Library, [&](Fault& fault) {
    // Each round starts without the library, so its creation is what the fault strikes.
    DeleteFileA(library.c_str());
    scc_.TakeLog();
    std::vector libraries = {library};
    const HRESULT result =
        fault.During([&] { return Scc_CreateRefreshLibrary(pool(), TestPath("root"), libraries); });

    // Where the disk cannot tell, a library that was made is left out of this refresh.
    const bool isMade = static_cast<bool>(LibraryFile(pool(), library));
    const bool isTaken = result == S_OK;
    // Taking a library that was not made is never allowed. The reverse, made but not taken, passes
    // only when the fault blinds the disk check.
    EXPECT_TRUE(isTaken == isMade || (isMade && fault.blinds()));
    EXPECT_EQ(libraries.size(), isTaken ? 1u : 0u);
    EXPECT_THAT(scc_.TakeLog(), testing::StartsWith(isTaken ? "Successfully created" : "Unable to create"));
    if (isTaken) return;
    libraries = {library};
    EXPECT_EQ(Scc_CreateRefreshLibrary(pool(), TestPath("root"), libraries), S_OK)
        << "the next refresh finishes";
    EXPECT_THAT(libraries, ElementsAre(library));
    EXPECT_TRUE(LibraryFile(pool(), library));
  });
}

}  // namespace
