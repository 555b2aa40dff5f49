/*
 * Checks the helpers that compare, split, copy and format text and take paths apart, on char
 * strings in the code page of the process. The groups need different code pages: the tests with
 * the bytes E9 and C9 need one where these are a case pair, as in 1252, while the DoubleByteText
 * fixture requires 932. ExpectSplitsCompareAsWholes serves both groups, holding the four-part
 * comparison to the results of the two-part one.
 */
#include "base/text.h"

#include <gmock/gmock.h>
#include <windows.h>

#include "base/paths.h"

namespace {

using testing::ElementsAre;

TEST(Text, ComparesWithoutRegardToCaseAlsoBeyondAscii) {
  EXPECT_TRUE(EqualsNoCase("R\xE9sum\xE9.kwl", "R\xC9SUM\xC9.KWL"));
  // Texts that are equal without regard to case must hash alike, or a hash table keyed by them
  // would miss entries.
  EXPECT_EQ(HashNoCase("C:\\R\xE9sum\xE9\\w_main.srw"), HashNoCase("c:\\R\xC9SUM\xC9\\W_Main.SRW"));
  // By byte value "B" (42 hex) comes before "a" (61 hex); with case folded, "a" comes before "b".
  EXPECT_LT(CompareNoCase("apple", "Banana"), 0);
  EXPECT_LT(CompareNoCase("w_main", "W_MAIN2"), 0);
  EXPECT_FALSE(EndsWithNoCase("kwl", ".kwl"));
  EXPECT_TRUE(ContainsNoCase("C:\\R\xC9sum\xC9.KWW\\a.kwl", "r\xE9SUM\xE9.kww"));
  EXPECT_FALSE(ContainsNoCase("a.kw", "a.kww"));
  EXPECT_TRUE(ContainsNoCase("a.kw", ""));
}

/// Every split of each text compares with every split of the others as the whole texts compare.
void ExpectSplitsCompareAsWholes(const std::vector<std::string>& texts) {
  // Only the sign of a comparison counts, so the two forms may return different numbers for the
  // same order.
  const auto sign = [](int value) { return (value > 0) - (value < 0); };
  // The cuts run up to and including the size, so either part may be empty, and under a
  // double-byte code page a cut may also fall inside a character.
  for (const std::string& left : texts)
    for (const std::string& right : texts)
      for (std::size_t leftCut = 0; leftCut <= left.size(); ++leftCut)
        for (std::size_t rightCut = 0; rightCut <= right.size(); ++rightCut)
          ASSERT_EQ(
              sign(CompareNoCase(
                  std::string_view(left).substr(0, leftCut), std::string_view(left).substr(leftCut),
                  std::string_view(right).substr(0, rightCut), std::string_view(right).substr(rightCut))),
              sign(CompareNoCase(left, right)))
              << left << " cut at " << leftCut << ", " << right << " cut at " << rightCut;
}

TEST(Text, ComparesTwoPartsAsTheirWhole) {
  ExpectSplitsCompareAsWholes(
      {"Windoww_a", "WINDOWSa", "windows", "Window", "", "R\xE9sum\xE9", "R\xC9SUM\xC9x"});
}

TEST(Text, SplitsWithOrWithoutEmptyFields) {
  EXPECT_THAT(Split("a;;b;", ';'), ElementsAre("a", "b"));
  // Three separators make four fields, the last one empty because the text ends in a separator.
  EXPECT_THAT(Split("a;;b;", ';', EmptyFields::Keep), ElementsAre("a", "", "b", ""));
  EXPECT_THAT(Split("", ';'), ElementsAre());
}

TEST(Text, ACopyNeverOverrunsAndSaysWhenItCuts) {
  // Room for three characters and the terminating null: "abc" just fits, "abcd" does not.
  char field[4];
  EXPECT_TRUE(CopyText(field, "abc"));
  EXPECT_FALSE(CopyText(field, "abcd"));
  EXPECT_STREQ(field, "abc");
}

TEST(Text, FormatsToAnyLength) {
  const std::string name(5000, 'x');
  EXPECT_EQ(Format("%s(%d)", name, 7), name + "(7)");
}

TEST(Paths, AreTakenApartAtTheLastSeparatorAndTheLastDot) {
  // A drive's root keeps its backslash, since "C:" alone means the current folder of that drive.
  // The dot in "old.kww" belongs to a folder, so "src" has no extension.
  constexpr struct {
    std::string_view path, folder, name, extension;
  } kCases[] = {
      {"C:\\app\\main.kwl", "C:\\app", "main.kwl", "kwl"},
      {"C:\\main.kwl", "C:\\", "main.kwl", "kwl"},
      {"C:\\old.kww\\src", "C:\\old.kww", "src", ""},
      {"\\\\server\\share\\a.b.c", "\\\\server\\share", "a.b.c", "c"},
      {"w_main.win", "", "w_main.win", "win"},
      {"", "", "", ""},
  };
  for (const auto& [path, folder, name, extension] : kCases) {
    SCOPED_TRACE(path);
    EXPECT_EQ(FolderOf(path), folder);
    EXPECT_EQ(FileNameOf(path), name);
    EXPECT_EQ(ExtensionOf(path), extension);
    // Joining adds no second backslash after "C:\" and none at all after an empty folder.
    EXPECT_EQ(JoinPath(folder, name), path);
  }
  EXPECT_EQ(WithExtension("C:\\v1.0\\library", "kwd"), "C:\\v1.0\\library.kwd");
}

TEST(Paths, AFolderHoldsOnlyWhatLiesBelowIt) {
  EXPECT_TRUE(IsWithinFolder("C:\\App\\src\\a.txt", "c:\\app"));
  EXPECT_TRUE(IsWithinFolder("C:\\app", "C:\\app\\"));
  // A common beginning is not enough: the folder's name must end where a separator or the end of
  // the path stands.
  EXPECT_FALSE(IsWithinFolder("C:\\application", "C:\\app"));
  EXPECT_FALSE(IsWithinFolder("C:\\app", ""));
  for (const char* name : {"", "..", ". .", "..\\x", "a/b", "c:x", "*.kwl"})
    EXPECT_FALSE(IsPlainFileName(name)) << name;
}

TEST(Paths, ARelativeNameIsMadeFullInTheFolderGiven) {
  // The last field is a std::string because one row is built at run time from the current
  // directory. Names with a drive or a server of their own ignore the folder, and an empty name
  // stays empty.
  const struct {
    std::string_view folder, name;
    std::string full;
  } kCases[] = {
      {"C:\\app", "..\\shared\\.\\main.kwl", "C:\\shared\\main.kwl"},
      {"C:\\app\\", "sub/main.kwl", "C:\\app\\sub\\main.kwl"},
      {"C:\\app", "D:\\v1\\..\\main.kwl", "D:\\main.kwl"},
      {"C:\\app", "\\\\server\\share\\old\\..\\main.kwl", "\\\\server\\share\\main.kwl"},
      {"", "main.kwl", JoinPath(CurrentDirectory(), "main.kwl")},
      {"C:\\app", "", ""},
  };
  for (const auto& [folder, name, full] : kCases) EXPECT_EQ(FullPathFrom(folder, name), full) << name;
}

/// Under code page 932 the second bytes of these two characters are a backslash and a capital A.
class DoubleByteText : public testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so under another code page no test goes
  // on to read these bytes as other characters.
  void SetUp() override { ASSERT_EQ(GetACP(), 932u); }

  const std::string table_ = "\x95\x5C";
  const std::string katakanaA_ = "\x83\x41";
};

TEST_F(DoubleByteText, ASecondByteIsNoSeparator) {
  // The path holds the byte 5C four times, but only two of them are separators. A search by bytes
  // from the end would give ".kwl" as the file name.
  const std::string path = "C:\\" + table_ + "\\" + table_ + ".kwl";
  EXPECT_EQ(FileNameOf(path), table_ + ".kwl");
  EXPECT_EQ(FolderOf(path), "C:\\" + table_);
  EXPECT_EQ(JoinPath(FolderOf(path), FileNameOf(path)), path);
  EXPECT_THAT(Split(path, '\\'), ElementsAre("C:", table_, table_ + ".kwl"));
  EXPECT_EQ(FindText(table_, "\\"), kNotFound);
  EXPECT_EQ(FindLastChar(table_, '\\'), kNotFound);
  EXPECT_TRUE(IsPlainFileName(table_));
  EXPECT_EQ(FullPathFrom(FolderOf(path), "..\\" + table_ + ".kwl"), "C:\\" + table_ + ".kwl");
}

TEST_F(DoubleByteText, ASecondByteHasNoCase) {
  EXPECT_EQ(ToLower("A" + katakanaA_ + "B"), "a" + katakanaA_ + "b");
  EXPECT_FALSE(EqualsNoCase(katakanaA_, "\x83\x61"));
  EXPECT_EQ(HashNoCase("Ab" + katakanaA_ + "CdEfGhI"), HashNoCase("aB" + katakanaA_ + "cDeFgHi"));
  EXPECT_FALSE(EndsWithNoCase(katakanaA_, "a"));
  EXPECT_TRUE(ContainsNoCase("x" + katakanaA_ + "B", katakanaA_ + "b"));
  // The bytes 41 42 do stand in the text, but 41 is the second half of a character, so a match may
  // not begin there.
  EXPECT_FALSE(ContainsNoCase("x" + katakanaA_ + "B", "aB"));
  EXPECT_FALSE(ContainsNoCase(table_ + "x", "\\X"));
}

TEST_F(DoubleByteText, ASecondByteHasNoCaseAlsoWhereTheTextIsInTwoParts) {
  // A cut between 83 and 41 leaves the lead byte in one part and its second byte in the other,
  // which must still count as one character. The literal is broken before "b" because the escape
  // \x61 would otherwise take it as another hex digit.
  ExpectSplitsCompareAsWholes({"A" + katakanaA_ + "B",
                               "a\x83\x61"
                               "b",
                               "A" + katakanaA_});
}

TEST_F(DoubleByteText, ACopyIsCutBetweenCharacters) {
  char field[4];
  // Three bytes would fit before the null, but the third is only the lead byte of the second
  // character, so the copy stops after two.
  EXPECT_FALSE(CopyText(field, table_ + table_));
  EXPECT_EQ(field, table_);
}

}  // namespace
