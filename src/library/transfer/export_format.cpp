#include "library/transfer/export_format.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>

#include "base/paths.h"
#include "base/text.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kHeaderTag = "$KWExportHeader$";
constexpr std::string_view kCommentTag = "$KWExportComments$";
/// The line that opens the binary section, with the end of the line before it.
constexpr std::string_view kStartMarkerLine = "\nStart of Kestrelworks Binary Data Section : Do NOT Edit";
constexpr std::string_view kStartMarker = kStartMarkerLine.substr(1);
constexpr std::string_view kEndMarker =
    "End of Kestrelworks Binary Data Section : No Source Expected After This Point";

/// How far into a file an optional header is looked for.
constexpr std::size_t kHeaderReach = 4000;

// A line of the binary section begins with its type and one more digit.
constexpr char kStartBlock = '0';
constexpr char kEndBlock = '1';
constexpr char kDataBlock = '2';
constexpr std::size_t kLinePrefixLength = 2;
constexpr std::size_t kBytesPerWord = 4;
constexpr std::size_t kBytesPerLine = 1996;
constexpr std::size_t kDigitsPerLine = 2 * kBytesPerLine;

/// Data is written in lower case, the check digit of a block line in upper case, and either is read.
constexpr std::string_view kLowerDigits = "0123456789abcdef";
constexpr std::string_view kUpperDigits = "0123456789ABCDEF";

constexpr char kEscape = '~';
constexpr std::string_view kEscapedCharacters = "\t\n\r~";
constexpr std::string_view kEscapeLetters = "tnr~";

/// Words are little-endian, so the bytes of each are written last first.
constexpr std::size_t DigitOffsetOfByte(std::size_t index) { return 2 * (index ^ (kBytesPerWord - 1)); }

// Writing.

constexpr char Lib_HexDigit(unsigned value) { return kUpperDigits[value]; }

void AppendLine(std::string& file, std::string_view first, std::string_view second = {}) {
  file.append(first).append(second).append(kLineEnd);
}

std::string_view ExportedSource(const ExportedEntry& entry) {
  std::string_view source = entry.source;
  if (HasExtension(entry.name, "srd") && source.ends_with('\0')) {
    source.remove_suffix(1);
    if (source.ends_with(' ')) source.remove_suffix(1);
  }
  return source;
}

void AppendBlockLine(std::string& file, char type, const std::string& name) {
  unsigned sum = 0;
  for (const unsigned char byte : name) sum += byte;
  AppendLine(file, Format("%c%c%s ", type, Lib_HexDigit(sum % 16), name));
}

enum class SectionEnd { Start, End };

void Lib_ExportBinaryMarker(std::string& file, const std::string& name, SectionEnd end) {
  if (end == SectionEnd::Start) {
    file += kLineEnd;
    AppendLine(file, kStartMarker);
    AppendBlockLine(file, kStartBlock, name);
  } else {
    AppendBlockLine(file, kEndBlock, name);
    AppendLine(file, kEndMarker);
  }
}

void Lib_ExportHexLine(std::string& file, std::string_view chunk) {
  file += kDataBlock;
  file.append(kLinePrefixLength - 1 + kDigitsPerLine, '0');
  char* digits = file.data() + file.size() - kDigitsPerLine;
  for (std::size_t i = 0; i < chunk.size(); ++i) {
    const unsigned char byte = chunk[i];
    digits[DigitOffsetOfByte(i)] = kLowerDigits[byte / 16];
    digits[DigitOffsetOfByte(i) + 1] = kLowerDigits[byte % 16];
  }
  file += kLineEnd;
}

void Lib_ExportBinarySection(std::string& file, const BinaryCompanion& binary) {
  Lib_ExportBinaryMarker(file, binary.name, SectionEnd::Start);
  for (std::size_t start = 0; start < binary.data.size(); start += kBytesPerLine)
    Lib_ExportHexLine(file, std::string_view(binary.data).substr(start, kBytesPerLine));
  Lib_ExportBinaryMarker(file, binary.name, SectionEnd::End);
}

/// The header line, and the comment line when there is a comment.
void Lib_WriteExportHeader(std::string& file, const ExportedEntry& entry) {
  AppendLine(file, kHeaderTag, entry.name);
  if (const auto comment = TrimBlanks(entry.comment ? *entry.comment : std::string_view()); !comment.empty())
    AppendLine(file, kCommentTag, Lib_EscapeComment(comment));
}

// Reading.

std::string_view WithoutLineEnd(std::string_view text) {
  if (text.ends_with('\n')) text.remove_suffix(1);
  if (text.ends_with('\r')) text.remove_suffix(1);
  return text;
}

std::string_view TakeLine(std::string_view& rest) {
  const std::size_t end = rest.find('\n');
  const std::string_view line = rest.substr(0, end == kNotFound ? end : end + 1);
  rest.remove_prefix(line.size());
  return WithoutLineEnd(line);
}

/// Empty at the end.
std::string_view TakeFilledLine(std::string_view& rest) {
  rest.remove_prefix(std::min(rest.find_first_not_of(kLineEnd), rest.size()));
  return TakeLine(rest);
}

std::size_t FindAtLineStart(std::string_view text, std::string_view wanted) {
  for (std::size_t at = 0; (at = text.find(wanted, at)) != kNotFound; ++at)
    if (at == 0 || text[at - 1] == '\n') return at;
  return kNotFound;
}

/// Source may quote the marker, but never at the start of a line. The search skips most bytes of a source, as
/// the marker is long; each file imported is searched whole.
std::size_t Lib_FindBinaryStart(std::string_view bytes) {
  if (bytes.starts_with(kStartMarker)) return 0;
  static const std::boyer_moore_horspool_searcher afterLineEnd(kStartMarkerLine.begin(),
                                                               kStartMarkerLine.end());
  const auto found = std::search(bytes.begin(), bytes.end(), afterLineEnd);
  return found == bytes.end() ? kNotFound : static_cast<std::size_t>(found - bytes.begin()) + 1;
}

/// A file that was cut inside the line that opens its binary section: after the empty line that the writer
/// puts before it, the file ends in a piece of the marker.
bool EndsInsideBinaryStart(std::string_view bytes) {
  const std::size_t lineEnd = bytes.rfind('\n');
  if (lineEnd == kNotFound) return false;
  const std::string_view last = bytes.substr(lineEnd + 1);
  if (last.empty() || !kStartMarker.starts_with(last)) return false;
  const std::string_view before = WithoutLineEnd(bytes.substr(0, lineEnd + 1));
  return before.empty() || before.ends_with('\n');
}

std::size_t FindHeader(std::string_view bytes, HeaderRule rule) {
  if (bytes.starts_with(kHeaderTag)) return 0;
  if (rule == HeaderRule::Required) return kNotFound;

  // Only a byte order mark may precede it on its line: source that quotes the tag is not a header.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (bytes.starts_with(kByteOrderMark) && bytes.substr(kByteOrderMark.size()).starts_with(kHeaderTag))
    return kByteOrderMark.size();
  return FindAtLineStart(bytes.substr(0, kHeaderReach), kHeaderTag);
}

constexpr std::uint8_t kNoDigit = 0xFF;
constexpr auto kDigitValues = [] {
  std::array<std::uint8_t, kByteValues> values;
  values.fill(kNoDigit);
  for (std::uint8_t value = 0; value < kLowerDigits.size(); ++value)
    values[kLowerDigits[value]] = values[kUpperDigits[value]] = value;
  return values;
}();

bool Lib_HexPairsToBytes(std::string_view line, std::string& data) {
  if (line.size() != kLinePrefixLength + kDigitsPerLine) return false;
  const auto* digits = reinterpret_cast<const unsigned char*>(line.data()) + kLinePrefixLength;
  for (std::size_t i = 0; i < kBytesPerLine; ++i) {
    const std::uint8_t high = kDigitValues[digits[DigitOffsetOfByte(i)]];
    const std::uint8_t low = kDigitValues[digits[DigitOffsetOfByte(i) + 1]];
    if (high == kNoDigit || low == kNoDigit) return false;
    data += static_cast<char>(high * 16 + low);
  }
  return true;
}

/// A damaged line of data must not pass for one.
bool IsBlockLine(std::string_view line, char type) {
  return line.starts_with(type) && line.size() < kDigitsPerLine;
}

/// The names and check digits of the block lines are not looked at: files get renamed and edited.
std::optional<BinaryCompanion> Lib_ImportBinarySection(std::string_view section) {
  TakeLine(section);
  if (!IsBlockLine(TakeFilledLine(section), kStartBlock)) return std::nullopt;

  BinaryCompanion binary;
  binary.data.reserve(section.size() / 2);
  for (;;) {
    const std::string_view line = TakeFilledLine(section);
    if (IsBlockLine(line, kEndBlock)) return binary;
    if (!line.starts_with(kDataBlock) || !Lib_HexPairsToBytes(line, binary.data)) return std::nullopt;
  }
}

struct SourcePlace {
  std::size_t offset;
  std::size_t size;
};

/// The entry but its source, and where the source lies in `bytes`.
std::optional<std::pair<ExportedEntry, SourcePlace>> ParseAroundSource(std::string_view bytes,
                                                                       HeaderRule rule) {
  const std::string_view whole = bytes;
  const auto placeOf = [&](std::string_view source) {
    return SourcePlace{static_cast<std::size_t>(source.data() - whole.data()), source.size()};
  };
  ExportedEntry entry;
  if (const std::size_t header = FindHeader(bytes, rule); header != kNotFound) {
    bytes.remove_prefix(header + kHeaderTag.size());
    entry.name = TakeLine(bytes);
  } else if (rule == HeaderRule::Required) {
    return std::nullopt;
  }
  if (bytes.starts_with(kCommentTag))
    entry.comment = Lib_UnescapeComment(TakeLine(bytes).substr(kCommentTag.size()));

  const std::size_t marker = Lib_FindBinaryStart(bytes);
  if (marker == kNotFound) {
    if (EndsInsideBinaryStart(bytes)) return std::nullopt;
    return std::pair(std::move(entry), placeOf(bytes));
  }
  entry.binary = Lib_ImportBinarySection(bytes.substr(marker));
  if (!entry.binary) return std::nullopt;
  return std::pair(std::move(entry), placeOf(WithoutLineEnd(bytes.substr(0, marker))));
}

}  // namespace

std::string FormatExportFile(const ExportedEntry& entry) {
  std::string file;
  FormatExportFile(entry, file);
  return file;
}

void FormatExportFile(const ExportedEntry& entry, std::string& file) {
  file.clear();
  file.reserve(kHeaderReach + entry.source.size());
  Lib_WriteExportHeader(file, entry);

  const std::string_view source = ExportedSource(entry);
  file += source;
  if (entry.binary) {
    if (!source.ends_with(kLineEnd)) file += kLineEnd;
    Lib_ExportBinarySection(file, *entry.binary);
  }
}

std::optional<ExportedEntry> ParseExportFile(std::string_view bytes, HeaderRule rule) {
  auto parsed = ParseAroundSource(bytes, rule);
  if (!parsed) return std::nullopt;
  auto& [entry, source] = *parsed;
  entry.source = bytes.substr(source.offset, source.size);
  return std::move(entry);
}

std::optional<ExportedEntry> ParseExportFile(std::string&& bytes, HeaderRule rule) {
  auto parsed = ParseAroundSource(bytes, rule);
  if (!parsed) return std::nullopt;
  auto& [entry, source] = *parsed;
  bytes.erase(source.offset + source.size).erase(0, source.offset);
  entry.source = std::move(bytes);
  return std::move(entry);
}

std::string Lib_EscapeComment(std::string_view comment) {
  std::string escaped;
  for (std::size_t at = 0; at < comment.size(); at += CharLength(comment, at)) {
    if (const std::size_t index = kEscapedCharacters.find(comment[at]); index != kNotFound)
      escaped += {kEscape, kEscapeLetters[index]};
    else
      escaped += comment.substr(at, CharLength(comment, at));
  }
  return escaped;
}

std::string Lib_UnescapeComment(std::string_view escaped) {
  std::string comment;
  while (!escaped.empty()) {
    const bool isPair = escaped.size() > 1 && escaped[0] == kEscape;
    const std::size_t index = isPair ? kEscapeLetters.find(escaped[1]) : kNotFound;
    const std::size_t length = index == kNotFound ? CharLength(escaped, 0) : 2;
    comment += index == kNotFound ? escaped.substr(0, length) : kEscapedCharacters.substr(index, 1);
    escaped = escaped.substr(std::min(length, escaped.size()));
  }
  return comment;
}
