#include "library/transfer/export_format.h"

#include <gmock/gmock.h>

namespace {

using namespace std::string_literals;

const std::string kStartMarker = "Start of Kestrelworks Binary Data Section : Do NOT Edit";
const std::string kEndMarker =
    "End of Kestrelworks Binary Data Section : No Source Expected After This Point";
constexpr std::size_t kChunk = 1996;

std::string DataLine(const std::string& digits) {
  return "20" + digits + std::string(3992 - digits.size(), '0');
}

std::string WithLineFeeds(std::string text) {
  std::erase(text, '\r');
  return text;
}

TEST(ExportFormatTest, WritesHeaderCommentAndSource) {
  const struct {
    ExportedEntry entry;
    std::string file;
  } cases[] = {
      {{"w_a.srw", " a~b\t\r\n ", "text"}, "$KWExportHeader$w_a.srw\r\n$KWExportComments$a~~b~t~r~n\r\ntext"},
      {{"w_a.srw", "   ", "text \0"s}, "$KWExportHeader$w_a.srw\r\ntext \0"s},
      {{"r_a.srd", {}, "text  \0"s}, "$KWExportHeader$r_a.srd\r\ntext "},
      {{"r_a.srd", {}, "text "}, "$KWExportHeader$r_a.srd\r\ntext "},
  };
  for (const auto& [entry, file] : cases) EXPECT_EQ(FormatExportFile(entry), file);
}

TEST(ExportFormatTest, WritesTheCompanionAsLittleEndianWords) {
  const BinaryCompanion binary{"w_main.bin", "\x01\x02\x03\xAB" + std::string(kChunk - 4, '\0') + "\xFE"};
  // The bytes of the name add up to 994.
  const std::string expected = "$KWExportHeader$w_main.srw\r\ntext\r\n\r\n" + kStartMarker +
                               "\r\n02w_main.bin \r\n" + DataLine("ab030201") + "\r\n" +
                               DataLine("000000fe") + "\r\n12w_main.bin \r\n" + kEndMarker + "\r\n";

  for (const char* source : {"text", "text\r\n"})
    EXPECT_EQ(FormatExportFile({"w_main.srw", {}, source, binary}), expected);

  // The check digit is in upper case: the bytes of "w_miin.bin" add up to 1002.
  EXPECT_THAT(FormatExportFile({"w_miin.srw", {}, "text", BinaryCompanion{"w_miin.bin", "x"}}),
              testing::HasSubstr("\r\n0Aw_miin.bin \r\n"));
}

TEST(ExportFormatTest, TellsTagsFromSourceThatQuotesThem) {
  const std::string quoting = "a $KWExportHeader$x\r\n$KWExportComments$y\r\nb " + kStartMarker + "\r\n";
  const struct {
    std::string file, name;
    std::optional<std::string> comment;
    std::string source;
  } cases[] = {
      {"", "", {}, ""},
      {"$KWExportHeader$w.srw", "w.srw", {}, ""},
      {"$KWExportHeader$w.srw\n$KWExportComments$~t~x~~n~", "w.srw", "\t~x~n~", ""},
      {"$KWExportComments$c\r\ntext", "", "c", "text"},
      {"mail\r\n$KWExportHeader$w.srw\r\ntext", "w.srw", {}, "text"},
      {quoting, "", {}, quoting},
      {"$KWExportHeader$w.srw\r\n" + quoting, "w.srw", {}, quoting},
  };
  for (const auto& [file, name, comment, source] : cases) {
    SCOPED_TRACE(file);
    const ExportedEntry entry = ParseExportFile(file, HeaderRule::Optional).value();
    EXPECT_EQ(std::tie(entry.name, entry.comment, entry.source), std::tie(name, comment, source));
    EXPECT_EQ(ParseExportFile(file, HeaderRule::Required).has_value(), file.starts_with("$KWExportHeader$"));
  }
}

TEST(ExportFormatTest, FindsTheBinarySectionWhereverItStarts) {
  const std::string data(2 * kChunk, '\xC3');
  for (const std::size_t first : {0, 3880, 7880}) {
    for (std::size_t length = first; length < first + 130; ++length) {
      const std::string source = std::string(length, 's') + "\r\n";
      const std::string file = FormatExportFile({"w.srw", "c", source, BinaryCompanion{"w.bin", data}});
      for (const bool hasReturns : {true, false}) {
        const auto entry = ParseExportFile(hasReturns ? file : WithLineFeeds(file), HeaderRule::Required);
        ASSERT_TRUE(entry && entry->binary) << length;
        ASSERT_EQ(entry->source, hasReturns ? source : WithLineFeeds(source));
        ASSERT_EQ(entry->binary->data, data);
      }
    }
  }

  // An edited file may have no source at all, and no empty line before the section.
  const std::string file = FormatExportFile({"w.srw", {}, "", BinaryCompanion{"w.bin", data}});
  const auto entry =
      ParseExportFile(std::string(file).erase(file.find(kStartMarker) - 4, 4), HeaderRule::Required);
  ASSERT_TRUE(entry && entry->binary);
  EXPECT_EQ(entry->source, "");
  EXPECT_EQ(entry->binary->data, data);
}

TEST(ExportFormatTest, NeverTakesADamagedBinarySectionForSound) {
  const std::string data(2 * kChunk, 'd');
  const std::string file = FormatExportFile({"w.srw", "c", "text\r\n", BinaryCompanion{"w.bin", data}});
  const std::size_t afterMarker = file.find(kStartMarker) + kStartMarker.size();

  for (std::size_t at = 0; at < file.size(); ++at) {
    const std::string before = file.substr(0, at);
    const std::string after = file.substr(at + 1);
    for (const std::string& damaged : {before, before + after, before + "z" + after, before + "\n" + after}) {
      const auto entry = ParseExportFile(damaged, HeaderRule::Optional);
      ASSERT_TRUE(at < afterMarker || !entry || entry->binary.value().data == data) << at;
    }
  }
}

/// Under code page 932 the second byte of "\x81\x7E" is a tilde, and that of "\x81\x74" a "t".
TEST(DoubleByteComment, EscapesWholeCharactersAlone) {
  ASSERT_EQ(GetACP(), 932u);
  const std::string comment = "\x81\x7E~\x81\x74\t";
  EXPECT_EQ(Lib_EscapeComment(comment), "\x81\x7E~~\x81\x74~t");
  EXPECT_EQ(Lib_UnescapeComment(Lib_EscapeComment(comment)), comment);
  EXPECT_EQ(Lib_UnescapeComment("\x81~t"), "\x81~t");
}

}  // namespace
