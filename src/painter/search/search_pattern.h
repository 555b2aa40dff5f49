#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

/// A text to look for in lines, where a TAB of a line also stands for a blank of the text. It skips along a
/// line by the byte after its window, so that most windows are never compared.
class SearchPattern {
 public:
  /// `text` is lower case already when `matchCase` is false.
  SearchPattern(std::string_view text, bool matchCase);

  /// True when the text occurs in the line; an empty text occurs in every line.
  bool Matches(std::string_view line) const;
  /// The same for a line that `Fold` has made ready.
  bool MatchesFolded(std::string_view line) const;
  /// Lower case unless the case is to match; the length stays the same.
  std::string Fold(std::string_view text) const;

  std::string_view text() const { return text_; }
  bool matchCase() const { return matchCase_; }
  /// How far a window moves on when this byte follows it.
  std::uint32_t Shift(unsigned char byte) const { return shifts_[byte]; }

 private:
  bool MatchesAt(std::string_view line, std::size_t start) const;

  std::string text_;
  bool matchCase_;
  std::array<std::uint32_t, 256> shifts_;
  mutable std::string folded_;  ///< Reused for the lower-case copy of each line.
};

/// True when the text of the search occurs in the line.
inline bool Search_LineMatches(const SearchPattern& pattern, std::string_view line) {
  return pattern.Matches(line);
}
