/*
 * Tests pattern matching, date text, path conversion, folder listing and the splitting of file
 * selections. Patterns and dates are plain computations and run without the environment, while the
 * path tests use its folder and its heap. Conversions are checked in both directions where there
 * is a way back.
 */
#include "base/files.h"
#include "base/pool.h"
#include "platform/vm_dates.h"
#include "platform/vm_paths.h"
#include "platform/vm_regex.h"
#include "tests/support/environment_test.h"

namespace {

using Paths = EnvironmentTest;

// Gives the compiled pattern in a buffer sized from the expression's length, or nothing when the
// compiler refuses it.
std::optional<std::string> Compiled(std::string_view expression) {
  std::string compiled(RegexBufferSize(expression.size()), '\0');
  if (vm_RegexCompile(compiled.data(), expression.data(), expression.size()) != 0) return std::nullopt;
  return compiled;
}

TEST(Patterns, Match) {
  // The rows show that case is ignored, that a pattern without "^" matches anywhere, that "$"
  // inside a pattern is an ordinary character, and that "]" first or "-" last in a set stands for
  // itself. The last row would take a matcher that tries every split of the long run far too long.
  const struct {
    const char *expression, *matching, *other;
  } kCases[] = {
      {"^ab.c.*$", "ABxc", "abc"},
      {".*win$", "w_main.WIN", "win.srw"},
      {"main", "w_main.win", "w_mai"},
      {"^a+b?$", "aaa", "b"},
      {"^[^a-c][]x-]\\.$", "d].", "b-."},
      {"^a$b", "a$b", "a"},
      {"^.*a.*a.*a.*a.*a.*a.*a.*a.*a.*b$", "aaaaaaaaab",
       "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
  };
  for (const auto& row : kCases) {
    const std::string compiled = Compiled(row.expression).value();
    EXPECT_TRUE(vm_RegexMatch(row.matching, compiled.c_str())) << row.expression;
    EXPECT_FALSE(vm_RegexMatch(row.other, compiled.c_str())) << row.expression;
  }
  // An unclosed set, a star with nothing before it, a doubled star and a lone final backslash.
  for (const char* malformed : {"^[a$", "*a", "a**", "a\\"}) EXPECT_FALSE(Compiled(malformed)) << malformed;
}

TEST(Dates, AreReadBackFromTheirTextAndSortByTime) {
  // Years count from 1900 and months from 0, so 102 and 11 are December 2002.
  const VmDateTime value{.year = 102, .month = 11, .day = 31, .hour = 23, .minute = 4, .second = 5};
  char mask[kFormatMaskSize], text[40];
  vm_GetFormatMask(mask, "[SHORTDATE] [TIME]", sizeof mask);
  vm_FormatDateTime(text, sizeof text, mask, &value, 0);
  EXPECT_STREQ(text, "12/31/2002 23:04:05");

  VmDateTime read;
  EXPECT_EQ(ParseDateTime(text, &read), S_OK);
  EXPECT_EQ(read, value);
  EXPECT_EQ(ParseDateTime("01/01/2003", &read), S_OK);
  // The later date has the smaller month and day, so the comparison must begin with the year.
  EXPECT_GT(read, value);
  EXPECT_TRUE(FAILED(ParseDateTime("13/01/2003", &read)));
}

TEST_F(Paths, GoFromAbsoluteToRelativeAndBack) {
  const struct {
    const char *absolute, *base, *relative;
  } kCases[] = {
      {"C:\\work\\lib\\a.kwl", "C:\\work\\", "lib\\a.kwl"},
      {"C:\\workshop\\a.kwl", "C:\\work\\sub", "..\\..\\workshop\\a.kwl"},
      {"C:\\work", "C:\\work", "."},
      {"D:\\a.kwl", "C:\\work", "D:\\a.kwl"},
      {"\\\\server\\one\\a.kwl", "\\\\server\\two", "\\\\server\\one\\a.kwl"},
  };
  using HeapText = std::unique_ptr<char, decltype(&vm_MemFree)>;
  // "workshop" begins like "work" but is another folder, so whole names are compared and the way
  // leads up two levels. Another drive or share has no relative form and keeps the full path.
  for (const auto& row : kCases) {
    // Both functions return heap text that the caller frees; the temporary owner does so after the
    // comparison.
    EXPECT_STREQ(HeapText(vm_PathMakeRelative(row.absolute, row.base), vm_MemFree).get(), row.relative);
    EXPECT_STREQ(HeapText(vm_PathMakeAbsolute(row.relative, row.base), vm_MemFree).get(), row.absolute);
  }
}

TEST_F(Paths, AFolderIsListedWithItsSubFoldersAndMatchingFiles) {
  ASSERT_TRUE(vm_EnsureFolders("listed", TestPath().c_str()));
  std::string pattern = TestPath("listed") + "\\*.kwl";
  ASSERT_TRUE(WriteWholeFile(TestPath("listed\\a.txt"), ""));
  EXPECT_FALSE(vm_DirListTest(nullptr, pattern.data(), DDL_DIRECTORY));
  ASSERT_TRUE(vm_EnsureFolders("listed\\one\\two", TestPath().c_str()));
  // The flag lets subfolders count although their names do not match the pattern.
  EXPECT_TRUE(vm_DirListTest(nullptr, pattern.data(), DDL_DIRECTORY));
  EXPECT_FALSE(vm_DirListTest(nullptr, pattern.data(), 0));
  ASSERT_TRUE(WriteWholeFile(TestPath("listed\\a.KWL"), ""));
  EXPECT_TRUE(vm_DirListTest(nullptr, pattern.data(), 0));
}

TEST_F(Paths, AMultipleSelectionGivesFullPaths) {
  // The lists are made in this pool and go with it, so it has to outlast the expectations.
  const UniqueHandle<Pool*, vm_SubPoolDestroy> pool(vm_SubPoolCreate(nullptr));
  const auto split = [&](const char* selection) {
    return ListItems<char>(vm_SplitFileList(pool.get(), selection));
  };
  using testing::ElementsAre, testing::StrEq;
  // The written zero and the literal's own one together form the double zero that ends a
  // selection.
  EXPECT_THAT(split("C:\\a b.srw\0"), ElementsAre(StrEq("C:\\a b.srw")));
  EXPECT_THAT(split("C:\\\0a.srw\0b.srw\0"), ElementsAre(StrEq("C:\\a.srw"), StrEq("C:\\b.srw")));
  // Without the Explorer look several names follow their folder after blanks; one file keeps its blanks.
  const std::string folder = MakeFolder("in");
  EXPECT_THAT(split((folder + " a.srw b.srw" + '\0').c_str()),
              ElementsAre(StrEq(folder + "\\a.srw"), StrEq(folder + "\\b.srw")));
  // This text could also mean "b.srw" in the folder "in", which exists; the existing file of the
  // full name decides.
  const std::string spaced = MakeFile("in b.srw", "");
  EXPECT_THAT(split((spaced + '\0').c_str()), ElementsAre(StrEq(spaced)));
}

}  // namespace
