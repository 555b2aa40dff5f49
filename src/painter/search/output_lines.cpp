#include "painter/search/output_lines.h"

#include "base/host_string.h"
#include "base/paths.h"
#include "base/string_table.h"
#include "painter/search/search_results.h"
#include "resources/painter/library_command_ids.h"

namespace {

/// What the environment's formatter writes at most, and how much of a found line it is given.
constexpr std::size_t kLongestPiece = 1023;
constexpr std::size_t kLongestLineText = 39960;

/// Empty when `text` is.
std::string Search_FormatPiece(std::string_view text, std::string_view second, UINT formatId) {
  if (text.empty()) return {};
  const std::string format = formatId ? LoadText(formatId) : "%s";
  const std::string piece = Format(format, std::string(CutText(text, kLongestLineText)),
                                   std::string(CutText(second, kLongestLineText)));
  return std::string(CutText(piece, kLongestPiece));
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
                        std::string_view b, UINT formatId) {
  if (std::string text = Search_FormatPiece(a, b, formatId); !text.empty())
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
  const auto add = [&](SearchLocation* location, std::string_view a, std::string_view b, UINT id) {
    Search_AddListLine(lines, location, a, b, id);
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

std::vector<OutputLine> OutputPaneLines(const PainterStateBlock& state) {
  std::vector<OutputLine> lines;
  for (const SearchEntryResult* hit : SearchHits(state)) {
    const std::string entry = state.DisplayEntryName ? Search_FormatPiece(FileNameOf(TextOf(hit->library)),
                                                                          TextOf(hit->name), IDS_OUTPUT_ENTRY)
                                                     : std::string();
    for (const SearchLocation* location : LocationsOf(*hit)) {
      std::string prefix = entry;
      const bool isScript = location->sectionClass == SectionClass::Scripts;
      if (!isScript || (state.DisplayControlName && !NamesItself(*hit, *location)))
        prefix += Search_FormatPiece(TextOf(location->name), {}, OutputPlaceId(*hit, *location));
      if (state.DisplayEventName) prefix += Search_FormatPiece(TextOf(location->event), {}, IDS_OUTPUT_EVENT);
      for (const SearchResultLine* line : ListItems<SearchResultLine>(location->lines)) {
        const std::string_view text = TextOf(line->text);
        std::string piece;
        if (state.DisplayLineNumber && line->number != 0)
          piece = Search_FormatPiece(NumberPiece(line->number), state.DisplayLineText ? text : "",
                                     IDS_OUTPUT_LINE);
        else if (state.DisplayLineNumber || state.DisplayLineText)
          piece = Search_FormatPiece(": ", text, IDS_OUTPUT_LINE);
        lines.push_back({prefix + piece, std::string(TextOf(location->openUrl))});
      }
    }
  }
  return lines;
}

void Search_WriteOutputPane(const PainterStateBlock& state, IUB_OutputPane& pane) {
  for (const OutputLine& line : OutputPaneLines(state))
    pane.AddLinkedLine(UB_MakeString(line.text).get(), UB_MakeString(line.link).get(), state.environment);
}
