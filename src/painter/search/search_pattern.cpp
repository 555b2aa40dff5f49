/*
 * Slides a window of the text's length along a line and, after a mismatch, moves it on by the
 * shift of the byte just behind it. The constructor builds the fold and shift tables, and a text
 * must pass through `Prepared` before `Find` may search it.
 */
#include "painter/search/search_pattern.h"

#include <algorithm>
#include <numeric>

#include "base/text.h"

SearchPattern::SearchPattern(std::string_view text, bool matchCase) : text_(text), matchCase_(matchCase) {
  const ByteTable* lower = matchCase ? nullptr : LowerCaseOfEachByte();
  foldsAlone_ = matchCase || lower;
  if (lower)
    fold_ = *lower;
  else
    std::iota(fold_.begin(), fold_.end(), 0);

  const auto length = static_cast<std::uint32_t>(text_.size());
  std::array<std::uint32_t, kByteValues> ofFolded;
  // A byte that the text lacks moves the window wholly past it. Otherwise the last occurrence
  // counts, as later ones overwrite earlier: for "abca", a gives 1, c 2, b 3 and other bytes 5.
  ofFolded.fill(length + 1);
  for (std::uint32_t i = 0; i < length; ++i) ofFolded[static_cast<unsigned char>(text_[i])] = length - i;
  // A TAB after the window may line up with a blank of the text as well as with a TAB of it.
  ofFolded['\t'] = std::min(ofFolded['\t'], ofFolded[' ']);
  // Looks up the folded byte, so that 'A' shifts like 'a' when case is ignored.
  for (std::size_t byte = 0; byte < shifts_.size(); ++byte) shifts_[byte] = ofFolded[fold_[byte]];
}

bool SearchPattern::MatchesAt(std::string_view prepared, std::size_t start) const {
  for (std::size_t i = 0; i < text_.size(); ++i) {
    const char wanted = text_[i];
    const auto found = static_cast<char>(fold_[static_cast<unsigned char>(prepared[start + i])]);
    if (found != wanted && !(found == '\t' && wanted == ' ')) return false;
  }
  return true;
}

std::string_view SearchPattern::Prepared(std::string_view text, std::string& room) const {
  if (foldsAlone_) return text;
  room.resize(text.size());
  return ToLowerIn(room, text);
}

bool SearchPattern::Matches(std::string_view line) const {
  return text_.empty() || Find(Prepared(line, folded_)) != std::string_view::npos;
}

std::size_t SearchPattern::Find(std::string_view prepared, std::size_t start) const {
  const std::size_t length = text_.size();
  if (length == 0) return start <= prepared.size() ? start : std::string_view::npos;
  while (start + length <= prepared.size()) {
    if (MatchesAt(prepared, start)) return start;
    // A window that ends with the text has no byte behind it to read.
    if (start + length >= prepared.size()) break;
    start += shifts_[static_cast<unsigned char>(prepared[start + length])];
  }
  return std::string_view::npos;
}
