#pragma once

// ANSI text. Nothing here mistakes the second byte of a double-byte character for a character of its own,
// as the searches of std::string do: under code page 932 that byte may be a backslash or a letter.

#include <array>
#include <cstdarg>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

inline constexpr std::size_t kNotFound = std::string_view::npos;
/// How many values a byte takes, which a table with an entry for each byte holds.
inline constexpr std::size_t kByteValues = 256;
/// What each byte maps to.
using ByteTable = std::array<unsigned char, kByteValues>;

bool UB_IsMultiByte();

/// The number of bytes of the character that starts at `position`.
std::size_t CharLength(std::string_view text, std::size_t position);

/// `start` must be the start of a character.
std::size_t FindChar(std::string_view text, char character, std::size_t start = 0);
std::size_t FindAnyChar(std::string_view text, std::string_view characters, std::size_t start = 0);
std::size_t FindLastChar(std::string_view text, char character);
std::size_t FindText(std::string_view text, std::string_view wanted, std::size_t start = 0);
bool ContainsNoCase(std::string_view text, std::string_view wanted);
bool EndsWithChar(std::string_view text, char character);

std::string ToLower(std::string_view text);
/// How `ToLower` maps each byte, where every byte maps alone; null under a double-byte code page, where a
/// byte that follows a lead byte keeps its case.
const ByteTable* LowerCaseOfEachByte();
/// ToLower into `buffer`, which holds as many bytes as the text; gives the part of the buffer that it filled.
std::string_view ToLowerIn(std::span<char> buffer, std::string_view text);
std::string ToUpper(std::string_view text);

int CompareNoCase(std::string_view left, std::string_view right);
/// Compares `leftHead + leftTail` with `rightHead + rightTail` so, without joining them.
int CompareNoCase(std::string_view leftHead, std::string_view leftTail, std::string_view rightHead,
                  std::string_view rightTail);
/// Inline, so that a comparison with a name that the program spells out costs no call where the lengths
/// differ or the spellings agree, as they mostly do.
inline bool EqualsNoCase(std::string_view left, std::string_view right) {
  return left.size() == right.size() && (left == right || CompareNoCase(left, right) == 0);
}
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
bool EndsWithNoCase(std::string_view text, std::string_view suffix);

struct NoCaseLess {
  using is_transparent = void;
  bool operator()(std::string_view left, std::string_view right) const {
    return CompareNoCase(left, right) < 0;
  }
};

/// Agrees with EqualsNoCase: texts that it finds equal have one hash.
std::size_t HashNoCase(std::string_view text);

template <class Value>
using NoCaseMap = std::map<std::string, Value, NoCaseLess>;
using NoCaseSet = std::set<std::string, NoCaseLess>;

enum class EmptyFields { Skip, Keep };

/// The fields point into `text`.
std::vector<std::string_view> Split(std::string_view text, char separator,
                                    EmptyFields empty = EmptyFields::Skip);

/// Without the blanks, tabs and line ends at both ends.
std::string_view Trim(std::string_view text);
/// Without the blanks alone.
std::string_view TrimBlanks(std::string_view text);

/// Nothing unless the whole text is a decimal number.
std::optional<int> ParseInt(std::string_view text);

/// The empty text for a null pointer.
inline std::string_view TextOf(const char* text) { return text ? text : std::string_view(); }

/// The text in a fixed buffer, which need not be terminated.
std::string_view FieldText(std::span<const char> field);

/// The start of the text that has at most so many bytes and ends between characters.
std::string_view CutText(std::string_view text, std::size_t longest);

/// Fills a fixed buffer and terminates it. False when the text had to be cut, which is done between
/// characters.
bool CopyText(std::span<char> field, std::string_view text);
/// The same, giving what the field holds now.
std::string_view CopiedText(std::span<char> field, std::string_view text);

/// What printf takes for an argument of `Format`: numbers and C strings as they are, a std::string's text.
template <class T>
auto FormatArgument(const T& argument) {
  if constexpr (std::is_same_v<T, std::string>) {
    return argument.c_str();
  } else {
    static_assert(std::is_scalar_v<std::decay_t<T>>);
    return argument;
  }
}

std::string FormatList(const char* format, std::va_list arguments);
/// The same into `text`, whose room is used again.
void FormatListInto(std::string& text, const char* format, std::va_list arguments);
std::string FormatUnchecked(const char* format, ...);
void FormatUncheckedInto(std::string& text, const char* format, ...);

/// printf into a string of any length.
template <class... Arguments>
std::string Format(const std::string& format, const Arguments&... arguments) {
  return FormatUnchecked(format.c_str(), FormatArgument(arguments)...);
}

/// The same into `text`, whose room is used again.
template <class... Arguments>
void FormatInto(std::string& text, const std::string& format, const Arguments&... arguments) {
  FormatUncheckedInto(text, format.c_str(), FormatArgument(arguments)...);
}
