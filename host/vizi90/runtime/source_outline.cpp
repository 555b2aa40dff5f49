#include "host/vizi90/runtime/source_outline.h"

#include <algorithm>

#include "base/text.h"

namespace host {
namespace {

using Words = std::vector<std::string_view>;

struct Block {
  std::string_view opening;  ///< The header's first words, after an access word.
  std::string_view closing;  ///< The word after "end".
  SectionKind kind;
};

constexpr Block kBlocks[] = {
    {"forward prototypes", "prototypes", SectionKind::Declarations},
    {"forward", "forward", SectionKind::Declarations},
    {"type prototypes", "prototypes", SectionKind::ExternalFunctions},
    {"type variables", "variables", SectionKind::Variables},
    {"variables", "variables", SectionKind::Variables},
    {"type", "type", SectionKind::Type},
    {"event", "event", SectionKind::Event},
    {"on", "on", SectionKind::Event},
    {"function", "function", SectionKind::Function},
    {"subroutine", "subroutine", SectionKind::Subroutine},
};

constexpr std::string_view kAccessWords[] = {"global", "shared", "public", "protected", "private"};

Words WithoutAccess(Words words) {
  if (!words.empty() && std::ranges::count(kAccessWords, words.front())) words.erase(words.begin());
  return words;
}

const Block* BlockOpenedBy(const Words& line) {
  const Words words = WithoutAccess(line);
  for (const Block& block : kBlocks) {
    const Words opening = Split(block.opening, ' ');
    if (words.size() >= opening.size() && std::equal(opening.begin(), opening.end(), words.begin()))
      return &block;
  }
  return nullptr;
}

/// The closing word of a line that ends a block; empty for any other line, "end if" among them.
std::string_view ClosingWordOf(const Words& words) {
  const bool closes =
      words.size() == 2 && words[0] == "end" && std::ranges::count(kBlocks, words[1], &Block::closing);
  return closes ? words[1] : std::string_view();
}

bool IsBlankOrLineEnd(char character) {
  return character == ' ' || character == '\t' || character == '\r' || character == '\n';
}

/// Whether the line starts, after what `Trim` drops, with "end " in any case: a cheaper test than the
/// lower-case copy of the line and its words, which only such a line needs inside a block.
bool MayCloseABlock(std::string_view line) {
  std::size_t at = 0;
  while (at < line.size() && IsBlankOrLineEnd(line[at])) ++at;
  const std::string_view rest = line.substr(at);
  return rest.size() >= 4 && (rest[0] | 0x20) == 'e' && (rest[1] | 0x20) == 'n' && (rest[2] | 0x20) == 'd' &&
         rest[3] == ' ';
}

class OutlineReader {
 public:
  SourceOutline Read(std::string_view source) && {
    while (!source.empty()) {
      const std::string_view line = source.substr(0, std::min(source.find('\n'), source.size() - 1) + 1);
      source.remove_prefix(line.size());
      ReadLine(line);
    }
    if (open_) Fail(outline_.sections.back().firstLine, MissingEnd());
    return std::move(outline_);
  }

 private:
  void ReadLine(std::string_view line) {
    ++lineNumber_;
    // Inside a block only an "end" line counts, and most lines are statements.
    if (!open_ || MayCloseABlock(line)) {
      const std::string code = ToLower(Trim(line.substr(0, line.find("//"))));
      const Words words = Split(code, ' ');
      if (open_)
        ReadInsideBlock(words);
      else
        ReadBetweenBlocks(line, words);
    }

    SourceSection& section = outline_.sections.back();
    section.text = {section.text.data(), section.text.size() + line.size()};
    ++section.lineCount;
  }

  void ReadInsideBlock(const Words& words) {
    const std::string_view closing = ClosingWordOf(words);
    if (closing.empty() || (open_->closing == "forward" && closing == "type")) return;
    if (closing != open_->closing) Fail(lineNumber_, MissingEnd());
    open_ = nullptr;
  }

  void ReadBetweenBlocks(std::string_view line, const Words& words) {
    open_ = BlockOpenedBy(words);
    const SectionKind kind = open_ ? open_->kind : SectionKind::Declarations;
    if (open_ || outline_.sections.empty() || outline_.sections.back().kind != kind)
      outline_.sections.push_back({kind, line.substr(0, 0), lineNumber_, 0});

    if (kind == SectionKind::Type) ReadTypeHeader(words);
    const bool declaresInstance = words.size() == 3 && words[0] == "global";
    if (!open_ && !words.empty() && !declaresInstance) Fail(lineNumber_, "Syntax error");
  }

  void ReadTypeHeader(const Words& line) {
    const Words words = WithoutAccess(line);
    if (words.size() < 4 || words[2] != "from")
      return Fail(lineNumber_, "A type needs a name and an ancestor");
    const Words ancestor = Split(words[3], '`', EmptyFields::Keep);
    outline_.types.push_back({.name = std::string(words[1]),
                              .ancestor = std::string(ancestor.front()),
                              .inheritedItem = std::string(ancestor.size() > 1 ? ancestor[1] : ""),
                              .isGlobal = line[0] == "global",
                              .line = lineNumber_});
  }

  std::string MissingEnd() const { return "Missing 'end " + std::string(open_->closing) + "'"; }

  void Fail(int line, std::string text) {
    if (!outline_.error) outline_.error = {line, std::move(text)};
  }

  SourceOutline outline_;
  const Block* open_ = nullptr;
  int lineNumber_ = 0;
};

}  // namespace

const TypeHeader* SourceOutline::globalType() const {
  const auto found = std::ranges::find_if(types, &TypeHeader::isGlobal);
  return found == types.end() ? nullptr : &*found;
}

SourceOutline ReadOutline(std::string_view source) { return OutlineReader().Read(source); }

}  // namespace host
