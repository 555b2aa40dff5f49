/*
 * Searches, compares, hashes, splits and formats ANSI text. The case and character work rests on
 * one table, built at first use, that tells which bytes lead a double-byte character and how a
 * byte changes case. Where the code page is single-byte, several functions take a shorter path
 * that treats bytes alone; otherwise they step by CharLength or run a CaseMapper from the start of
 * the text. Comparison and hashing share the lower-case table, which keeps them in agreement.
 */
#include "base/text.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdarg>
#include <cstdio>

namespace {

/// The ANSI code page, which cannot change while the process runs.
struct CodePage {
  // isMultiByte is settled before the loop because the loop depends on it. If GetCPInfo fails, the
  // code page counts as single-byte.
  CodePage() {
    CPINFO info{};
    isMultiByte = GetCPInfo(CP_ACP, &info) && info.MaxCharSize > 1;
    for (std::size_t byte = 0; byte < isLead.size(); ++byte) {
      isLead[byte] = IsDBCSLeadByte(static_cast<BYTE>(byte));
      lower[byte] = upper[byte] = static_cast<unsigned char>(byte);
      // Under a double-byte code page such a byte may be half of a character, so it keeps the
      // identity mapping just stored.
      if (isMultiByte && byte > 0x7F) continue;
      CharLowerBuffA(reinterpret_cast<char*>(&lower[byte]), 1);
      CharUpperBuffA(reinterpret_cast<char*>(&upper[byte]), 1);
    }
  }

  bool isMultiByte;
  std::array<bool, kByteValues> isLead;
  ByteTable lower;
  ByteTable upper;
};

const CodePage& AnsiCodePage() {
  // Built once, on the first call, so references and pointers into it stay valid afterwards.
  static const CodePage codePage;
  return codePage;
}

/// Maps the bytes of one text, in order, and leaves double-byte characters alone.
class CaseMapper {
 public:
  explicit CaseMapper(const ByteTable& table) : table_(table) {}

  // Carries state from byte to byte, so a mapper serves one text and must start at a character's
  // first byte. Under code page 932, the bytes 0x83 0x41 come out unchanged: 0x83 is a lead byte,
  // so 0x41 is its trail and not the letter A.
  unsigned char operator()(unsigned char byte) {
    const bool isTrail = trailFollows_;
    trailFollows_ = !isTrail && codePage_.isLead[byte];
    return isTrail ? byte : table_[byte];
  }

 private:
  const CodePage& codePage_ = AnsiCodePage();
  const ByteTable& table_;
  bool trailFollows_ = false;
};

std::string MapCase(std::string_view text, const ByteTable& table) {
  CaseMapper map(table);
  std::string mapped(text);
  for (char& byte : mapped) byte = static_cast<char>(map(byte));
  return mapped;
}

/// The last boundary between characters that is not beyond `position`.
std::size_t BoundaryAtOrBefore(std::string_view text, std::size_t position) {
  if (!UB_IsMultiByte()) return position;
  std::size_t boundary = 0;
  // The walk must begin at the front, since a byte alone does not tell whether it is a trail. With
  // two double-byte characters and position 3, it goes from 0 to 2 and stops there, because 2 + 2
  // exceeds 3.
  while (boundary < position && boundary + CharLength(text, boundary) <= position)
    boundary += CharLength(text, boundary);
  return boundary;
}

// Calls `matches` with the offset of one character after another. A start at or beyond the end
// finds nothing.
template <class Matches>
std::size_t FindAtBoundary(std::string_view text, std::size_t start, Matches matches) {
  for (std::size_t i = start; i < text.size(); i += CharLength(text, i))
    if (matches(i)) return i;
  return kNotFound;
}

/// Mixes in the bytes of the text as `map` gives them, a machine word at a time, in their order.
template <class Map>
std::size_t HashWords(std::string_view text, Map map) {
  constexpr std::size_t kWord = sizeof(std::size_t);
  constexpr std::size_t kMultiplier = kWord == 8 ? 0x9E3779B97F4A7C15 : 0x9E3779B9;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  // A product carries influence upwards only, so the upper half is folded into the lower half: a
  // shift of 32 for an 8-byte word.
  const auto mix = [](std::size_t hash, std::size_t word) {
    hash = (hash ^ word) * kMultiplier;
    return hash ^ (hash >> (4 * kWord));
  };
  // The length is part of the hash, because the last word is padded with zeros: without it, a text
  // and the same text with a zero byte after it could collide.
  std::size_t hash = text.size() * kMultiplier;
  std::size_t i = 0;
  for (; i + kWord <= text.size(); i += kWord) {
    std::size_t word = 0;
    // `map` may keep state, so it must see the bytes in text order. Shifting puts the first byte
    // lowest whatever the machine's byte order: "ab" gives 0x6261.
    for (std::size_t k = 0; k < kWord; ++k) word |= std::size_t{map(bytes[i + k])} << (8 * k);
    hash = mix(hash, word);
  }
  if (i == text.size()) return hash;
  std::size_t word = 0;
  for (std::size_t k = 0; i + k < text.size(); ++k) word |= std::size_t{map(bytes[i + k])} << (8 * k);
  return mix(hash, word);
}

// A byte search suffices for the blanks and line ends passed here, as their values lie below those
// of trail bytes. A text of nothing else gives an empty view.
std::string_view TrimAny(std::string_view text, std::string_view characters) {
  const std::size_t first = text.find_first_not_of(characters);
  if (first == kNotFound) return {};
  return text.substr(first, text.find_last_not_of(characters) - first + 1);
}

}  // namespace

bool UB_IsMultiByte() { return AnsiCodePage().isMultiByte; }

// `position` must lie inside the text. A lead byte that ends the text counts as one byte, so
// stepping by this length never passes the end.
std::size_t CharLength(std::string_view text, std::size_t position) {
  const bool isLead = AnsiCodePage().isLead[static_cast<unsigned char>(text[position])];
  return isLead && position + 1 < text.size() ? 2 : 1;
}

std::size_t FindChar(std::string_view text, char character, std::size_t start) {
  return FindText(text, {&character, 1}, start);
}

std::size_t FindAnyChar(std::string_view text, std::string_view characters, std::size_t start) {
  return FindAtBoundary(text, start, [&](std::size_t i) { return characters.find(text[i]) != kNotFound; });
}

std::size_t FindLastChar(std::string_view text, char character) {
  if (!UB_IsMultiByte()) return text.rfind(character);
  std::size_t last = kNotFound;
  // Goes forward and keeps the latest match, because going backwards could not tell a trail byte
  // from a character.
  for (std::size_t i = 0; i < text.size(); i += CharLength(text, i))
    if (text[i] == character) last = i;
  return last;
}

std::size_t FindText(std::string_view text, std::string_view wanted, std::size_t start) {
  // An empty `wanted` is left to std::string_view, which also finds it at the very end, where the
  // walk by characters does not look.
  if (!UB_IsMultiByte() || wanted.empty()) return text.find(wanted, start);
  return FindAtBoundary(text, start, [&](std::size_t i) { return text.substr(i).starts_with(wanted); });
}

bool ContainsNoCase(std::string_view text, std::string_view wanted) {
  if (wanted.empty()) return true;
  // Compares the bytes as ToLower would give them, without a lower-case copy of either text.
  const CodePage& codePage = AnsiCodePage();
  const auto lower = [&](char byte) { return codePage.lower[static_cast<unsigned char>(byte)]; };
  const auto matchesAt = [&](std::size_t start) {
    // `start` never exceeds the text's size here, so the subtraction cannot wrap.
    if (text.size() - start < wanted.size()) return false;
    if (!codePage.isMultiByte) {
      std::size_t i = 0;
      while (i < wanted.size() && lower(text[start + i]) == lower(wanted[i])) ++i;
      return i == wanted.size();
    }
    // Fresh mappers for each attempt, since an earlier one may have stopped between a lead byte
    // and its trail.
    CaseMapper ofText(codePage.lower), ofWanted(codePage.lower);
    for (std::size_t i = 0; i < wanted.size(); ++i)
      if (ofText(text[start + i]) != ofWanted(wanted[i])) return false;
    return true;
  };
  if (!codePage.isMultiByte) {
    // Written as a sum, so that a `wanted` longer than the text ends the loop at once instead of
    // wrapping around.
    for (std::size_t start = 0; start + wanted.size() <= text.size(); ++start)
      if (matchesAt(start)) return true;
    return false;
  }
  return FindAtBoundary(text, 0, matchesAt) != kNotFound;
}

// The cheap byte test comes first. Under code page 932, the text 0x83 0x5C ends in the byte of a
// backslash, but FindLastChar steps over it as a trail, and the answer is false.
bool EndsWithChar(std::string_view text, char character) {
  return text.ends_with(character) && FindLastChar(text, character) == text.size() - 1;
}

std::string ToLower(std::string_view text) { return MapCase(text, AnsiCodePage().lower); }

const ByteTable* LowerCaseOfEachByte() {
  const CodePage& codePage = AnsiCodePage();
  return codePage.isMultiByte ? nullptr : &codePage.lower;
}

std::string_view ToLowerIn(std::span<char> buffer, std::string_view text) {
  const CodePage& codePage = AnsiCodePage();
  // A buffer shorter than the text cuts the result at a byte, even in the middle of a character.
  const std::size_t size = std::min(buffer.size(), text.size());
  // Without double-byte characters, each byte maps alone: a key of every look-up is made here.
  if (!codePage.isMultiByte) {
    std::ranges::transform(text.substr(0, size), buffer.begin(), [&](char byte) {
      return static_cast<char>(codePage.lower[static_cast<unsigned char>(byte)]);
    });
    return {buffer.data(), size};
  }
  CaseMapper map(codePage.lower);
  for (std::size_t i = 0; i < size; ++i)
    buffer[i] = static_cast<char>(map(static_cast<unsigned char>(text[i])));
  return {buffer.data(), size};
}

std::string ToUpper(std::string_view text) { return MapCase(text, AnsiCodePage().upper); }

// The first differing byte decides, by its unsigned lower-case value; after an equal common part,
// the shorter text comes first. "ab" against "ABC" gives -1.
int CompareNoCase(std::string_view left, std::string_view right) {
  const CodePage& codePage = AnsiCodePage();
  const std::size_t common = std::min(left.size(), right.size());
  if (!codePage.isMultiByte) {
    for (std::size_t i = 0; i < common; ++i) {
      const int difference = codePage.lower[static_cast<unsigned char>(left[i])] -
                             codePage.lower[static_cast<unsigned char>(right[i])];
      if (difference) return difference;
    }
  } else {
    CaseMapper foldLeft(codePage.lower);
    CaseMapper foldRight(codePage.lower);
    for (std::size_t i = 0; i < common; ++i)
      if (const int difference = foldLeft(left[i]) - foldRight(right[i])) return difference;
  }
  return (left.size() > right.size()) - (left.size() < right.size());
}

int CompareNoCase(std::string_view leftHead, std::string_view leftTail, std::string_view rightHead,
                  std::string_view rightTail) {
  const auto at = [](std::string_view head, std::string_view tail, std::size_t i) {
    return i < head.size() ? head[i] : tail[i - head.size()];
  };
  const std::size_t leftSize = leftHead.size() + leftTail.size();
  const std::size_t rightSize = rightHead.size() + rightTail.size();
  // One mapper runs across the joint of head and tail, so a lead byte that ends the head still
  // protects the trail that opens the tail. "ab" + "c" equals "A" + "BC", wherever the parts meet.
  CaseMapper foldLeft(AnsiCodePage().lower);
  CaseMapper foldRight(AnsiCodePage().lower);
  for (std::size_t i = 0; i < std::min(leftSize, rightSize); ++i)
    if (const int difference = foldLeft(at(leftHead, leftTail, i)) - foldRight(at(rightHead, rightTail, i)))
      return difference;
  return (leftSize > rightSize) - (leftSize < rightSize);
}

// Both branches must fold exactly as CompareNoCase does, or equal names would get different
// hashes.
std::size_t HashNoCase(std::string_view text) {
  const CodePage& codePage = AnsiCodePage();
  if (codePage.isMultiByte) return HashWords(text, CaseMapper(codePage.lower));
  return HashWords(text, [&](unsigned char byte) { return codePage.lower[byte]; });
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  // For a text shorter than the prefix, substr gives the whole text, and the lengths then differ.
  return EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  if (suffix.size() > text.size()) return false;
  const std::size_t start = text.size() - suffix.size();
  // Equal bytes are not enough: the suffix might begin at a trail byte, so its start must also be
  // a character boundary.
  return EqualsNoCase(text.substr(start), suffix) && BoundaryAtOrBefore(text, start) == start;
}

std::vector<std::string_view> Split(std::string_view text, char separator, EmptyFields empty) {
  std::vector<std::string_view> fields;
  // `<=` allows one more round at the very end, for the empty field after a last separator. With
  // Keep, "a;" split at ';' gives "a" and "", and an empty text gives one empty field; Skip drops
  // these.
  for (std::size_t start = 0; start <= text.size();) {
    // kNotFound is the largest value, so the minimum turns it into the end of the text.
    const std::size_t end = std::min(FindChar(text, separator, start), text.size());
    if (end > start || empty == EmptyFields::Keep) fields.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return fields;
}

std::string_view Trim(std::string_view text) { return TrimAny(text, " \t\r\n"); }

std::string_view TrimBlanks(std::string_view text) { return TrimAny(text, " "); }

std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const char* const last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, value);
  // Takes "-5", but not "12x", which stops early, nor "+5", " 5", an empty text or a number too
  // large for int.
  if (error != std::errc() || end != last) return std::nullopt;
  return value;
}

std::string_view FieldText(std::span<const char> field) {
  const std::string_view whole(field.data(), field.size());
  return whole.substr(0, whole.find('\0'));
}

std::string_view CutText(std::string_view text, std::size_t longest) {
  return text.size() <= longest ? text : text.substr(0, BoundaryAtOrBefore(text, longest));
}

bool CopyText(std::span<char> field, std::string_view text) {
  return !field.empty() && CopiedText(field, text).size() == text.size();
}

std::string_view CopiedText(std::span<char> field, std::string_view text) {
  if (field.empty()) return {};
  // One byte is kept back for the terminator: a field of 4 given "abcd" holds "abc", and CopyText
  // then reports false.
  const std::size_t length = text.copy(field.data(), CutText(text, field.size() - 1).size());
  field[length] = '\0';
  return {field.data(), length};
}

std::string FormatList(const char* format, std::va_list arguments) {
  std::string text;
  FormatListInto(text, format, arguments);
  return text;
}

// Formats twice, first to measure and then to write. No argument may point into `text`, which is
// resized between the two passes.
void FormatListInto(std::string& text, const char* format, std::va_list arguments) {
  // Measuring uses up a va_list, so it works on a copy and leaves `arguments` for the second pass.
  std::va_list measured;
  va_copy(measured, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, measured);
  va_end(measured);

  // A negative length reports a formatting error and becomes an empty text.
  text.resize(std::max(length, 0));
  // The size counts the terminator, which lands on the string's own: 42 under "%d" measures 2, and
  // 3 is passed.
  std::vsnprintf(text.data(), text.size() + 1, format, arguments);
}

std::string FormatUnchecked(const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  std::string text = FormatList(format, arguments);
  va_end(arguments);
  return text;
}

void FormatUncheckedInto(std::string& text, const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  FormatListInto(text, format, arguments);
  va_end(arguments);
}
