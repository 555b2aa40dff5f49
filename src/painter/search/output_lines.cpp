#include "painter/search/output_lines.h"

#include <map>

#include "base/host_string.h"
#include "base/paths.h"
#include "base/string_table.h"
#include "painter/search/search_results.h"
#include "resources/painter/library_command_ids.h"

namespace {

/// What the environment's formatter writes at most, and how much of a found line it is given.
constexpr std::size_t kLongestPiece = 1023;
constexpr std::size_t kLongestLineText = 39960;

/// The formats of the pieces of lines, each read from the string table once for all the lines of a search.
class PieceFormats {
 public:
  /// "%s" for the id 0.
  const std::string& operator[](UINT formatId) {
    const auto [found, isNew] = texts_.try_emplace(formatId);
    if (isNew) found->second = formatId ? LoadText(formatId) : "%s";
    return found->second;
  }

 private:
  std::map<UINT, std::string> texts_;
};

/// Empty when `text` is.
std::string Search_FormatPiece(std::string_view text, std::string_view second, const std::string& format) {
  if (text.empty()) return {};
  std::string piece = Format(format, std::string(CutText(text, kLongestLineText)),
                             std::string(CutText(second, kLongestLineText)));
  piece.resize(CutText(piece, kLongestPiece).size());
  return piece;
}

/// "0005: " for line 5; longer numbers as they are.
std::string NumberPiece(std::uint32_t number) {
  std::string digits = std::to_string(number);
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  return digits + ": ";
}

UINT ListHeadingId(const SearchEntryResult& hit, const SearchLocation& location) {
  switch (location.sectionClass) {
    case SectionClass::Properties: return IDS_RESULT_PROPERTIES;
    case SectionClass::Variables: return IDS_RESULT_VARIABLES;
    case SectionClass::Functions: return IDS_RESULT_FUNCTIONS;
    case SectionClass::Text: return IDS_RESULT_TEXT;
    default: return hit.kind == EntryKind::Menu ? IDS_RESULT_ITEM : IDS_RESULT_CONTROL;
  }
}

UINT OutputPlaceId(const SearchEntryResult& hit, const SearchLocation& location) {
  switch (location.sectionClass) {
    case SectionClass::Properties: return IDS_OUTPUT_PROPERTIES;
    case SectionClass::Variables: return IDS_OUTPUT_VARIABLES;
    case SectionClass::Functions: return IDS_OUTPUT_FUNCTIONS;
    case SectionClass::Text: return IDS_OUTPUT_TEXT;
    default: return hit.kind == EntryKind::Menu ? IDS_OUTPUT_ITEM : IDS_OUTPUT_CONTROL;
  }
}

/// Nothing when `a` is empty.
void Search_AddListLine(std::vector<ResultListLine>& lines, SearchLocation* location, std::string_view a,
                        std::string_view b, const std::string& format) {
  if (std::string text = Search_FormatPiece(a, b, format); !text.empty())
    lines.push_back({std::move(text), location});
}

bool NamesItself(const SearchEntryResult& hit, const SearchLocation& location) {
  return TextOf(location.name) == TextOf(hit.name);
}

}  // namespace

std::string MatchCountLine(const PainterStateBlock& state) {
  return Format(LoadText(state.MatchCount == 1 ? IDS_MATCH_FOUND : IDS_MATCHES_FOUND), state.MatchCount,
                std::string(TextOf(state.SearchText)));
}

std::vector<ResultListLine> ResultListLines(const PainterStateBlock& state) {
  std::vector<ResultListLine> lines;
  PieceFormats formats;
  const auto add = [&](SearchLocation* location, std::string_view a, std::string_view b, UINT id) {
    Search_AddListLine(lines, location, a, b, formats[id]);
  };
  for (SearchEntryResult* hit : SearchHits(state)) {
    const std::vector<SearchLocation*> locations = LocationsOf(*hit);
    if (state.DisplayEntryName && !locations.empty())
      add(locations.front(), TextOf(hit->library), TextOf(hit->name), IDS_RESULT_ENTRY);
    for (SearchLocation* location : locations) {
      location->firstIndex = static_cast<std::uint32_t>(lines.size());
      const std::size_t before = lines.size();
      const bool isScript = location->sectionClass == SectionClass::Scripts;
      if (!isScript || (state.DisplayControlName && !NamesItself(*hit, *location)))
        add(location, TextOf(location->name), {}, ListHeadingId(*hit, *location));
      if (state.DisplayEventName) add(location, TextOf(location->event), {}, IDS_RESULT_EVENT);
      if (state.DisplayLineNumber || state.DisplayLineText) {
        for (const SearchResultLine* line : ListItems<SearchResultLine>(location->lines)) {
          const std::string_view text = TextOf(line->text);
          if (state.DisplayLineNumber && line->number != 0)
            add(location, NumberPiece(line->number), state.DisplayLineText ? text : "", IDS_RESULT_LINE);
          else
            add(location, text, {}, IDS_RESULT_LINE);
        }
      }
      if (lines.size() > before) lines.push_back({" ", location});
      location->lastIndex = static_cast<std::uint32_t>(lines.size()) - 1;
    }
  }
  return lines;
}

void Search_WriteOutputPane(const PainterStateBlock& state, IUB_OutputPane& pane) {
  PieceFormats formats;
  std::string text;
  for (const SearchEntryResult* hit : SearchHits(state)) {
    const std::string entry = state.DisplayEntryName
                                  ? Search_FormatPiece(FileNameOf(TextOf(hit->library)), TextOf(hit->name),
                                                       formats[IDS_OUTPUT_ENTRY])
                                  : std::string();
    for (const SearchLocation* location : LocationsOf(*hit)) {
      std::string prefix = entry;
      const bool isScript = location->sectionClass == SectionClass::Scripts;
      if (!isScript || (state.DisplayControlName && !NamesItself(*hit, *location)))
        prefix += Search_FormatPiece(TextOf(location->name), {}, formats[OutputPlaceId(*hit, *location)]);
      if (state.DisplayEventName)
        prefix += Search_FormatPiece(TextOf(location->event), {}, formats[IDS_OUTPUT_EVENT]);
      // The lines of a place share its link.
      const StringPtr link = UB_MakeString(TextOf(location->openUrl));
      for (const SearchResultLine* line : ListItems<SearchResultLine>(location->lines)) {
        const std::string_view lineText = TextOf(line->text);
        text = prefix;
        if (state.DisplayLineNumber && line->number != 0)
          text += Search_FormatPiece(NumberPiece(line->number), state.DisplayLineText ? lineText : "",
                                     formats[IDS_OUTPUT_LINE]);
        else if (state.DisplayLineNumber || state.DisplayLineText)
          text += Search_FormatPiece(": ", lineText, formats[IDS_OUTPUT_LINE]);
        pane.AddLinkedLine(UB_MakeString(text).get(), link.get(), state.environment);
      }
    }
  }
}
