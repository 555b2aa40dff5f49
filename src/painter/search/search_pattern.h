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
  bool MatchesFolded(std::string_view line) const { return Find(line) != std::string_view::npos; }
  /// Where the text first occurs in a text that `Fold` has made ready, from `start` on; npos when nowhere.
  /// The empty text occurs everywhere.
  std::size_t Find(std::string_view folded, std::size_t start = 0) const;
  /// Whether the text holds a line end, which no line can hold.
  bool spansLines() const { return text_.find_first_of("\r\n") != std::string::npos; }
  /// Lower case unless the case is to match; the length stays the same.
  std::string Fold(std::string_view text) const;
  /// The same into `folded`, whose room is used again.
  void FoldInto(std::string_view text, std::string& folded) const;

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
