#include "painter/search/search_pattern.h"

#include <algorithm>

#include "base/text.h"

SearchPattern::SearchPattern(std::string_view text, bool matchCase) : text_(text), matchCase_(matchCase) {
  const auto length = static_cast<std::uint32_t>(text_.size());
  shifts_.fill(length + 1);
  for (std::uint32_t i = 0; i < length; ++i) shifts_[static_cast<unsigned char>(text_[i])] = length - i;
  // A TAB after the window may line up with a blank of the text as well as with a TAB of it.
  shifts_['\t'] = std::min(shifts_['\t'], shifts_[' ']);
}

bool SearchPattern::MatchesAt(std::string_view line, std::size_t start) const {
  for (std::size_t i = 0; i < text_.size(); ++i) {
    const char wanted = text_[i];
    const char found = line[start + i];
    if (found != wanted && !(found == '\t' && wanted == ' ')) return false;
  }
  return true;
}

std::string SearchPattern::Fold(std::string_view text) const {
  return matchCase_ ? std::string(text) : ToLower(text);
}

void SearchPattern::FoldInto(std::string_view text, std::string& folded) const {
  if (matchCase_) {
    folded.assign(text);
    return;
  }
  folded.resize(text.size());
  ToLowerIn(folded, text);
}

bool SearchPattern::Matches(std::string_view line) const {
  if (text_.empty()) return true;
  if (!matchCase_) {
    folded_ = ToLower(line);
    line = folded_;
  }
  return MatchesFolded(line);
}

std::size_t SearchPattern::Find(std::string_view folded, std::size_t start) const {
  const std::size_t length = text_.size();
  if (length == 0) return start <= folded.size() ? start : std::string_view::npos;
  while (start + length <= folded.size()) {
    if (MatchesAt(folded, start)) return start;
    if (start + length >= folded.size()) break;
    start += shifts_[static_cast<unsigned char>(folded[start + length])];
  }
  return std::string_view::npos;
}
