#include <random>

#include "base/text.h"
#include "painter/search/source_scan.h"
#include "tests/support/environment_test.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Where the text occurs in the line, comparing byte by byte, with a TAB of the line also taken for a blank.
bool NaiveMatch(std::string line, std::string text, bool matchCase) {
  if (!matchCase) {
    line = ToLower(line);
    text = ToLower(text);
  }
  const auto equal = [](char found, char wanted) {
    return found == wanted || (found == '\t' && wanted == ' ');
  };
  return std::search(line.begin(), line.end(), text.begin(), text.end(), equal) != line.end();
}

class Generator {
 public:
  explicit Generator(unsigned seed) : random_(seed) {}

  /// Short, from a small alphabet, so that near misses are frequent.
  std::string Text(std::size_t longest) {
    static constexpr char kAlphabet[] = "abAB \tc";
    std::string text(Pick(longest) + 1, ' ');
    for (char& c : text) c = kAlphabet[Pick(sizeof kAlphabet - 2)];
    return text;
  }

  std::size_t Pick(std::size_t largest) {
    return std::uniform_int_distribution<std::size_t>(0, largest)(random_);
  }

 private:
  std::mt19937 random_;
};

std::vector<FoundLocation> ScanSource(const SearchPattern& pattern, const SearchScope& scope,
                                      std::string_view entryName, EntryKind entryKind,
                                      std::span<const SourceSectionText> sections) {
  std::vector<FoundLocation> found;
  Search_ScanSource(pattern, scope, entryName, entryKind, sections, found);
  return found;
}

std::vector<FoundLocation> ScanText(const SearchPattern& pattern, std::string_view entryName,
                                    std::string_view text) {
  std::vector<FoundLocation> found;
  Search_ScanText(pattern, entryName, text, found);
  return found;
}

std::vector<std::string> FoundLines(const std::vector<FoundLocation>& found) {
  std::vector<std::string> lines;
  for (const FoundLocation& place : found)
    for (const FoundLine& line : place.lines) lines.emplace_back(line.text);
  return lines;
}

std::vector<std::pair<std::uint32_t, std::string>> NumberedLines(const std::vector<FoundLocation>& found) {
  std::vector<std::pair<std::uint32_t, std::string>> lines;
  for (const FoundLocation& place : found) lines.emplace_back(place.lineNumber, place.lines.at(0).text);
  return lines;
}

// Lines end in any mix of line ends, empty lines among them; an empty text is in every line. The rounds find
// their places in the same room, as the entries of one search do.
TEST(SearchEngineTest, FindsTheLinesThatANaiveScanFinds) {
  static constexpr std::string_view kLineEnds[] = {"\r\n", "\n", "\r", "\r\n\r\n", "\n\r\n\n", "\r\r\n"};
  Generator generate(7);
  std::vector<FoundLocation> inSections;
  std::vector<FoundLocation> inText;
  for (int round = 0; round < 400; ++round) {
    const std::string text = round % 40 == 0 ? "" : generate.Text(4);
    std::vector<std::pair<std::uint32_t, std::string>> lines;
    std::string source = "type prototypes\r\n";
    std::uint32_t number = 1;
    for (int i = 0; i < 12; ++i) {
      lines.emplace_back(number, generate.Text(20));
      const std::string_view end = kLineEnds[generate.Pick(std::size(kLineEnds) - 1)];
      source += lines.back().second;
      source += end;
      number += std::max<std::uint32_t>(1, std::ranges::count(end, '\n'));
    }
    for (const bool matchCase : {false, true}) {
      const SearchPattern pattern(matchCase ? text : ToLower(text), matchCase);
      std::vector<std::pair<std::uint32_t, std::string>> expected;
      for (const auto& line : lines)
        if (NaiveMatch(line.second, text, matchCase)) expected.push_back(line);

      const SourceSectionText sections[] = {{SectionKind::ExternalFunctions, source}};
      Search_ScanSource(pattern, {}, "f_x", EntryKind::Function, sections, inSections);
      EXPECT_EQ(NumberedLines(inSections), expected) << "'" << text << "' case " << matchCase;
      std::vector<std::string> texts;
      for (const auto& line : expected) texts.push_back(line.second);
      Search_ScanText(pattern, "q_x", std::string_view(source).substr(17), inText);
      EXPECT_EQ(FoundLines(inText), texts);
    }
  }
}

TEST(SearchEngineTest, ShiftsByTheLastOccurrenceOfEachByte) {
  const SearchPattern aba("aba", true);
  EXPECT_EQ(aba.Shift('a'), 1u);
  EXPECT_EQ(aba.Shift('b'), 2u);
  EXPECT_EQ(aba.Shift('z'), 4u);
  // A TAB after the window may stand for the blank of the text.
  const SearchPattern blank("a b\tc", true);
  EXPECT_EQ(blank.Shift('\t'), 2u);
  EXPECT_TRUE(blank.Matches("xx a\tb\tc"));
}

struct HeaderCase {
  SectionKind kind;
  std::string source;
  std::string name;
  std::string event;
  std::string function;
  std::string prototype;
  std::uint32_t number;
};

class SectionHeaderTest : public testing::TestWithParam<HeaderCase> {};

TEST_P(SectionHeaderTest, NamesThePlaceOfAMatch) {
  const HeaderCase& row = GetParam();
  const SourceSectionText sections[] = {
      {SectionKind::Type, "type cb_1 from commandbutton within w_main\r\nend type\r\n"},
      {row.kind, row.source}};
  const auto found = ScanSource(SearchPattern("needle", false), {}, "w_main", EntryKind::Window, sections);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].name, row.name);
  EXPECT_EQ(found[0].event, row.event);
  EXPECT_EQ(found[0].function, row.function);
  EXPECT_EQ(found[0].prototype, row.prototype);
  EXPECT_EQ(found[0].lines.at(0).number, row.number);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, SectionHeaderTest,
    testing::Values(
        HeaderCase{SectionKind::Event, "event clicked;x = 1\r\n\r\n\r\nneedle\r\nend event\r\n", "cb_1",
                   "clicked", "", "", 4},
        HeaderCase{SectionKind::Event, "event cb_1::clicked;needle\r\nend event\r\n", "cb_1", "clicked", "",
                   "", 1},
        HeaderCase{SectionKind::Event, "event ue_go (long a);\r\nneedle\r\nend event\r\n", "cb_1", "ue_go",
                   "", "", 2},
        HeaderCase{SectionKind::Function, "public function integer f_x(integer a);needle\r\nend function\r\n",
                   "cb_1", "", "f_x", "f_x ( integer a )", 1},
        HeaderCase{SectionKind::Subroutine, "private subroutine of_go ();\r\nneedle\r\nend subroutine\r\n",
                   "cb_1", "", "of_go", "of_go ( )", 2},
        HeaderCase{SectionKind::Event, "on w_main.create\r\nneedle\r\nend on\r\n", "w_main", "", "", "", 0},
        HeaderCase{SectionKind::Variables, "type variables\r\nneedle\r\nend variables\r\n", "w_main", "", "",
                   "", 0}));

TEST(SearchEngineTest, NeverReportsAClosingLineNorReadsPastADamagedHeader) {
  const SearchPattern end("end", false);
  const SourceSectionText closed[] = {
      {SectionKind::Function, "public function long f_end ();x\r\nend function\r\n"}};
  EXPECT_THAT(ScanSource(end, {}, "f_end", EntryKind::Function, closed), IsEmpty());

  for (const std::string_view damaged :
       {"type", "t", "event", "public function", "on w_main.", "event x ("}) {
    const SourceSectionText sections[] = {{SectionKind::Type, damaged},
                                          {SectionKind::Event, damaged},
                                          {SectionKind::Function, damaged},
                                          {SectionKind::Subroutine, damaged}};
    EXPECT_NO_FATAL_FAILURE(ScanSource(end, {}, "w", EntryKind::Window, sections));
  }
}

TEST(SearchEngineTest, SearchesOnlyTheChosenKindsOfSection) {
  const SourceSectionText sections[] = {{SectionKind::Type, "type w from window\r\nx\r\nend type\r\n"},
                                        {SectionKind::Event, "event open;x\r\nend event\r\n"},
                                        {SectionKind::Variables, "type variables\r\nx\r\nend variables\r\n"}};
  const SearchPattern x("x", false);
  EXPECT_EQ(ScanSource(x, {.properties = false}, "w", EntryKind::Window, sections).size(), 2u);
  EXPECT_EQ(ScanSource(x, {.scripts = false, .variables = false}, "w", EntryKind::Window, sections).size(),
            1u);
}

TEST(SearchEngineTest, GivesOneLocationForAllMatchesOfAText) {
  const auto found =
      ScanText(SearchPattern("sel", false), "r_x", "SELECT a\r\n\r\nfrom b\r\nselect c\r\nsel\r\n");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].lineNumber, 1u);
  EXPECT_EQ(found[0].sectionClass, SectionClass::Text);
  EXPECT_THAT(FoundLines(found), ElementsAre("SELECT a", "select c", "sel"));
}

/// Under code page 932 the second byte of katakana A is a capital A, which keeps its case in any search.
class DoubleByteSearch : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(GetACP(), 932u); }

  static constexpr char kKatakanaA[] = "\x83\x41";
  static constexpr char kSmallYa[] = "\x83\x61";
};

TEST_F(DoubleByteSearch, ASecondByteKeepsItsCase) {
  const std::string a = kKatakanaA;
  const std::string ya = kSmallYa;
  const struct {
    std::string line;
    std::string typed;
    bool found;
  } kCases[] = {
      {"x = " + a, a, true},
      {"x = Q" + a + "Z", "q" + a + "z", true},
      {"x = " + a, ya, false},
      {"x = " + ya, a, false},
  };
  for (const auto& [line, typed, found] : kCases) {
    const SearchPattern pattern(ToLower(typed), false);
    EXPECT_EQ(pattern.Matches(line), found) << line;
    const std::string source = "event open;" + line + "\r\nend event\r\n";
    const SourceSectionText sections[] = {{SectionKind::Event, source}};
    EXPECT_EQ(ScanSource(pattern, {}, "w", EntryKind::Window, sections).size(), found ? 1u : 0u) << line;
  }
}

}  // namespace
