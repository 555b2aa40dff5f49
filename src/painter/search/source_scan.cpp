#include "painter/search/source_scan.h"

#include <algorithm>
#include <cstring>

#include "base/text.h"

namespace {

constexpr std::string_view kLineEnds = "\r\n";
constexpr std::string_view kWordEnds = " \t\r\n";

constexpr std::string_view kClosingLines[] = {"end function", "end on",        "end subroutine",
                                              "end type",     "end variables", "end prototypes"};

std::string_view LineAt(std::string_view text, std::size_t start) {
  const std::size_t end = text.find_first_of(kLineEnds, start);
  return text.substr(start, (end == kNotFound ? text.size() : end) - start);
}

/// The word that starts at `start`, to the next blank or line end.
std::string_view WordAt(std::string_view text, std::size_t start) {
  const std::size_t end = text.find_first_of(kWordEnds, start);
  return text.substr(start, (end == kNotFound ? text.size() : end) - start);
}

/// The section ends at a closing line that is its last.
bool IsClosingLine(std::string_view rest) {
  rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
  while (!rest.empty() && (rest.back() == '\r' || rest.back() == '\n')) rest.remove_suffix(1);
  return std::ranges::count(kClosingLines, rest) > 0;
}

/// Where the searched lines of a section start, and how its header names the place.
struct Header {
  SectionClass sectionClass = SectionClass::None;
  std::size_t firstLine = kNotFound;
  std::string event;
  std::string function;
  std::string prototype;
};

std::size_t SecondLine(std::string_view text) {
  const std::size_t end = text.find_first_of(kLineEnds);
  if (end == kNotFound) return kNotFound;
  const std::size_t next = text.find_first_not_of(kLineEnds, end);
  return next == kNotFound ? text.size() : next;
}

/// "clicked" for "event clicked", "event cb_1::clicked" and "event ue_go (long a)".
std::string EventName(std::string_view header) {
  header = TrimBlanks(header);
  if (!header.empty() && header.back() == ')') {
    const std::size_t open = FindLastChar(header, '(');
    if (open != kNotFound) header = TrimBlanks(header.substr(0, open));
  }
  const std::size_t blank = header.find_last_of(" \t");
  std::string_view name = blank == kNotFound ? header : header.substr(blank + 1);
  const std::size_t colon = FindChar(name, ':');
  if (colon != kNotFound) name.remove_prefix(std::min(colon + 2, name.size()));
  return std::string(name);
}

std::string_view SkipWords(std::string_view text, int count) {
  for (int i = 0; i < count; ++i) {
    text.remove_prefix(std::min(text.find_first_not_of(" \t"), text.size()));
    text.remove_prefix(std::min(text.find_first_of(" \t"), text.size()));
  }
  return TrimBlanks(text);
}

Header ReadHeader(const SourceSectionText& section, std::string_view workName, EntryKind entryKind,
                  std::string& location) {
  const std::string_view text = section.text;
  Header header;
  switch (section.kind) {
    case SectionKind::Type:
      if (entryKind != EntryKind::Structure) {
        const std::size_t t = FindChar(text, 't');
        const std::size_t blank = t == kNotFound ? kNotFound : FindChar(text, ' ', t);
        if (blank != kNotFound) location = WordAt(text, blank + 1);
      }
      return {SectionClass::Properties, SecondLine(text)};
    case SectionKind::Event: {
      const std::size_t mark = FindAnyChar(text, ";.");
      if (mark == kNotFound) return {};
      if (text[mark] == '.') {
        if (mark + 1 >= text.size() || text[mark + 1] != 'c') return {};
        const std::string_view before = text.substr(0, mark);
        const std::size_t blank = before.find_last_of(kWordEnds);
        location = blank == kNotFound ? before : before.substr(blank + 1);
        return {SectionClass::Properties, SecondLine(text)};
      }
      header = {SectionClass::Scripts, mark + 1};
      header.event = EventName(text.substr(0, mark));
      return header;
    }
    case SectionKind::Function:
    case SectionKind::Subroutine: {
      const std::size_t mark = FindChar(text, ';');
      if (mark == kNotFound) return {};
      const int skipped = section.kind == SectionKind::Function ? 3 : 2;
      const std::string_view rest = SkipWords(text.substr(0, mark), skipped);
      header = {SectionClass::Scripts, mark + 1};
      header.function = WordAt(rest.substr(0, std::min(rest.find('('), rest.size())), 0);
      header.prototype = NormalisedPrototype(rest);
      return header;
    }
    case SectionKind::Variables: location = workName; return {SectionClass::Variables, SecondLine(text)};
    case SectionKind::Structure:
    case SectionKind::Descriptor: location = workName; return {SectionClass::Properties, SecondLine(text)};
    case SectionKind::ExternalFunctions:
      location = workName;
      return {SectionClass::Functions, SecondLine(text)};
    default: return {};
  }
}

bool IsInScope(SectionClass sectionClass, const SearchScope& scope) {
  switch (sectionClass) {
    case SectionClass::Properties: return scope.properties;
    case SectionClass::Scripts: return scope.scripts;
    case SectionClass::Variables: return scope.variables;
    case SectionClass::Functions: return true;
    default: return false;
  }
}

bool IsLineEnd(char character) { return character == '\r' || character == '\n'; }

/// Every byte above CR is text, which makes the common test a single comparison.
bool IsAboveLineEnds(char character) { return static_cast<unsigned char>(character) > '\r'; }

/// Whether one of the eight bytes from `at` on is CR or below, tested on all eight at once.
bool HoldsControlByte(const char* at) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
  std::uint64_t bytes;
  std::memcpy(&bytes, at, sizeof bytes);
  return ((bytes - kOnes * ('\r' + 1)) & ~bytes & kHighBits) != 0;
}

/// The number of a line of a section, from the first searched line on, counting every empty line: a run of
/// line ends counts one line for each line feed in it, and at least one. It moves forward only.
class LineNumbers {
 public:
  LineNumbers(std::string_view text, std::size_t firstLine) : text_(text), at_(firstLine) {}

  /// `start` is where a line starts, at or after that of the last call.
  std::uint32_t At(std::size_t start) {
    while (at_ < start) {
      while (start - at_ >= sizeof(std::uint64_t) && !HoldsControlByte(text_.data() + at_))
        at_ += sizeof(std::uint64_t);
      while (at_ < start && IsAboveLineEnds(text_[at_])) ++at_;
      if (at_ == start) break;
      if (!IsLineEnd(text_[at_])) {
        ++at_;
        continue;
      }
      std::uint32_t feeds = 0;
      for (; at_ < start && IsLineEnd(text_[at_]); ++at_) feeds += text_[at_] == '\n';
      number_ += std::max(feeds, 1u);
    }
    return number_;
  }

 private:
  std::string_view text_;
  std::size_t at_;
  std::uint32_t number_ = 1;
};

/// The next place from `start` on where a line that holds the text may start: the text itself, or for the
/// empty text, which every line holds, the next byte that is not a line end.
std::size_t NextCandidate(const SearchPattern& pattern, std::string_view prepared, std::size_t start) {
  if (!pattern.text().empty()) return pattern.Find(prepared, start);
  while (start < prepared.size() && IsLineEnd(prepared[start])) ++start;
  return start < prepared.size() ? start : kNotFound;
}

/// Looks for the text in the whole section at once and walks back from each place that holds it to the start
/// of its line, so that the lines around the matches are the only ones looked into.
void ScanSection(const SearchPattern& pattern, const SourceSectionText& section, const Header& header,
                 const std::string& location, std::vector<FoundLocation>& found) {
  if (pattern.spansLines()) return;
  const std::string_view text = section.text;
  std::string room;
  const std::string_view prepared =
      section.prepared.size() == text.size() ? section.prepared : pattern.Prepared(text, room);

  LineNumbers numbers(text, header.firstLine);
  const std::size_t from = std::max(header.firstLine, section.firstCandidate);
  for (std::size_t hit = NextCandidate(pattern, prepared, from); hit != kNotFound;) {
    std::size_t start = hit;
    while (start > header.firstLine && !IsLineEnd(text[start - 1])) --start;
    // The closing line is the section's last.
    if (IsClosingLine(text.substr(start))) return;
    const std::string_view line = LineAt(text, start);
    const std::uint32_t number = numbers.At(start);
    const bool isScript = header.sectionClass == SectionClass::Scripts;
    FoundLocation place{location,     header.event, header.function, header.prototype, header.sectionClass,
                        section.kind, number};
    place.lines.push_back({line, isScript ? number : 0});
    found.push_back(std::move(place));
    hit = NextCandidate(pattern, prepared, start + line.size());
  }
}

}  // namespace

std::string NormalisedPrototype(std::string_view rest) {
  const std::size_t open = rest.find('(');
  const std::string_view name = WordAt(rest.substr(0, std::min(open, rest.size())), 0);
  if (name.empty()) return {};
  if (open == kNotFound) return std::string(name);
  const std::size_t close = rest.find(')', open);
  const std::string_view arguments =
      TrimBlanks(rest.substr(open + 1, (close == kNotFound ? rest.size() : close) - open - 1));
  std::string prototype(name);
  prototype += " ( ";
  if (!arguments.empty()) prototype.append(arguments).append(" ");
  return prototype += ")";
}

void Search_ScanSource(const SearchPattern& pattern, const SearchScope& scope, std::string_view entryName,
                       EntryKind entryKind, std::span<const SourceSectionText> sections,
                       std::vector<FoundLocation>& found) {
  found.clear();
  std::string location;
  for (const SourceSectionText& section : sections) {
    const Header header = ReadHeader(section, entryName, entryKind, location);
    if (header.firstLine == kNotFound || !IsInScope(header.sectionClass, scope)) continue;
    ScanSection(pattern, section, header, location, found);
  }
}

void Search_ScanText(const SearchPattern& pattern, std::string_view entryName, std::string_view text,
                     std::vector<FoundLocation>& found) {
  found.clear();
  std::uint32_t number = 0;
  for (std::size_t start = text.find_first_not_of(kLineEnds); start < text.size();) {
    const std::string_view line = LineAt(text, start);
    ++number;
    if (Search_LineMatches(pattern, line)) {
      if (found.empty())
        found.push_back({.name = std::string(entryName),
                         .sectionClass = SectionClass::Text,
                         .sectionKind = SectionKind{},
                         .lineNumber = number});
      found.front().lines.push_back({line, 0});
    }
    start = std::min(text.find_first_not_of(kLineEnds, start + line.size()), text.size());
  }
}
