#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/text.h"

/// A text to look for in lines, where a TAB of a line also stands for a blank of the text. It skips along a
/// line by the byte after its window, so that most windows are never compared. Where each byte of a text
/// folds alone, it folds the bytes that it compares itself, so that a text is searched as it stands.
class SearchPattern {
 public:
  /// `text` is lower case already when `matchCase` is false.
  SearchPattern(std::string_view text, bool matchCase);

  /// True when the text occurs in the line; an empty text occurs in every line.
  bool Matches(std::string_view line) const;
  /// Where the text first occurs in a text that `Prepared` has given, from `start` on; npos when nowhere.
  /// The empty text occurs everywhere.
  std::size_t Find(std::string_view prepared, std::size_t start = 0) const;
  /// Whether the text holds a line end, which no line can hold.
  bool spansLines() const { return text_.find_first_of("\r\n") != std::string::npos; }
  /// The text as `Find` takes it: the text itself where each byte folds alone or the case is to match, and
  /// otherwise its lower-case copy in `room`, whose room is used again. The length stays the same.
  std::string_view Prepared(std::string_view text, std::string& room) const;

  std::string_view text() const { return text_; }
  bool matchCase() const { return matchCase_; }
  /// How far a window moves on when this byte of a prepared text follows it.
  std::uint32_t Shift(unsigned char byte) const { return shifts_[byte]; }

 private:
  bool MatchesAt(std::string_view prepared, std::size_t start) const;

  std::string text_;
  bool matchCase_;
  /// True when `Find` is given texts as they stand and folds their bytes through `fold_`.
  bool foldsAlone_;
  /// What a byte of a prepared text is compared as: itself, or its lower case.
  ByteTable fold_;
  std::array<std::uint32_t, kByteValues> shifts_;
  mutable std::string folded_;  ///< Reused for the lower-case copy of each line.
};

/// True when the text of the search occurs in the line.
inline bool Search_LineMatches(const SearchPattern& pattern, std::string_view line) {
  return pattern.Matches(line);
}
