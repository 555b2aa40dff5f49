/*
 * Turns the hits of a search into text in two layouts. ResultListLines spreads a location over
 * several short lines, while Search_WriteOutputPane joins entry, control, event and found line
 * into one line with a link. Both build their text with Search_FormatPiece and a PieceRoom that
 * lives for one call, and the Display options of the state block decide which pieces appear.
 * ResultListLines also stores each location's range of list lines, by which the results dialog
 * gets from a selected line back to its place, so the list must show the lines in exactly this
 * order.
 */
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

/// What the pieces of the lines of one search are formatted with: each format, read from the string table
/// once, and a work buffer for the texts given to it and for the piece.
class PieceRoom {
 public:
  /// "%s" for the id 0.
  const std::string& Format(UINT formatId) {
    // A single lookup either finds the format or makes an empty slot to fill. The returned
    // reference stays good when more formats are added, because a map does not move its elements.
    const auto [found, isNew] = formats_.try_emplace(formatId);
    if (isNew) found->second = formatId ? LoadText(formatId) : "%s";
    return found->second;
  }

  // Each call of Search_FormatPiece overwrites these three; they are members so that their storage
  // is used again.
  std::string text;
  std::string second;
  std::string piece;

 private:
  std::map<UINT, std::string> formats_;
};

/// Appends to `line` the format of the id applied to `text` and `second`; nothing when `text` is empty.
void Search_FormatPiece(PieceRoom& room, std::string& line, std::string_view text, std::string_view second,
                        UINT formatId) {
  if (text.empty()) return;
  room.text.assign(CutText(text, kLongestLineText));
  room.second.assign(CutText(second, kLongestLineText));
  FormatInto(room.piece, room.Format(formatId), room.text, room.second);
  // The limit applies to the piece, not to the line: two pieces of 1023 characters still make a
  // line of 2046.
  line += CutText(room.piece, kLongestPiece);
}

/// "0005: " for line 5; longer numbers as they are.
std::string NumberPiece(std::uint32_t number) {
  std::string digits = std::to_string(number);
  // The test also keeps the subtraction from wrapping: 42 gets two zeros and becomes "0042", while
  // 12345 has five digits and is left alone.
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  return digits + ": ";
}

// Sections without a heading of their own are named after a menu's item or another entry's
// control. OutputPlaceId makes the same choice for the output pane, so a new section class belongs
// in both.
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
void Search_AddListLine(PieceRoom& room, std::vector<ResultListLine>& lines, SearchLocation* location,
                        std::string_view a, std::string_view b, UINT formatId) {
  std::string text;
  Search_FormatPiece(room, text, a, b, formatId);
  if (!text.empty()) lines.push_back({std::move(text), location});
}

// A script of the entry itself bears the entry's name, as "w_main" within "w_main"; naming it
// again would only repeat the entry.
bool NamesItself(const SearchEntryResult& hit, const SearchLocation& location) {
  return TextOf(location.name) == TextOf(hit.name);
}

}  // namespace

std::string MatchCountLine(const PainterStateBlock& state) {
  // Both formats take the count first and the search text second.
  return Format(LoadText(state.MatchCount == 1 ? IDS_MATCH_FOUND : IDS_MATCHES_FOUND), state.MatchCount,
                std::string(TextOf(state.SearchText)));
}

std::vector<ResultListLine> ResultListLines(const PainterStateBlock& state) {
  std::vector<ResultListLine> lines;
  PieceRoom room;
  const auto add = [&](SearchLocation* location, std::string_view a, std::string_view b, UINT id) {
    Search_AddListLine(room, lines, location, a, b, id);
  };
  for (SearchEntryResult* hit : SearchHits(state)) {
    const auto locations = LocationsOf(*hit);
    if (state.DisplayEntryName && !locations.empty())
      add(locations.front(), TextOf(hit->library), TextOf(hit->name), IDS_RESULT_ENTRY);
    for (SearchLocation* location : locations) {
      // With an entry heading at 0, a control at 1, an event at 2, one found line at 3 and the
      // blank at 4, the location gets 1 as first index and 4 as last.
      location->firstIndex = static_cast<std::uint32_t>(lines.size());
      const std::size_t before = lines.size();
      const bool isScript = location->sectionClass == SectionClass::Scripts;
      // Sections other than scripts get their heading whatever the options say; a script gets one
      // only if control names are wanted and it is not the entry's own.
      if (!isScript || (state.DisplayControlName && !NamesItself(*hit, *location)))
        add(location, TextOf(location->name), {}, ListHeadingId(*hit, *location));
      if (state.DisplayEventName) add(location, TextOf(location->event), {}, IDS_RESULT_EVENT);
      if (state.DisplayLineNumber || state.DisplayLineText) {
        for (const SearchResultLine* line : ListRange<SearchResultLine>(location->lines)) {
          const std::string_view text = TextOf(line->text);
          // Number 0 means that the line has none, so its text is shown alone.
          if (state.DisplayLineNumber && line->number != 0)
            add(location, NumberPiece(line->number), state.DisplayLineText ? text : "", IDS_RESULT_LINE);
          else
            add(location, text, {}, IDS_RESULT_LINE);
        }
      }
      // The separator belongs to the block above it, and is left out when the location added no
      // lines.
      if (lines.size() > before) lines.push_back({" ", location});
      location->lastIndex = static_cast<std::uint32_t>(lines.size()) - 1;
    }
  }
  return lines;
}

void Search_WriteOutputPane(const PainterStateBlock& state, IUB_OutputPane& pane) {
  PieceRoom room;
  std::string entry;
  std::string prefix;
  std::string text;
  for (const SearchEntryResult* hit : SearchHits(state)) {
    // The text grows in three stages: `entry` is made once for a hit, `prefix` once for a
    // location, and `text` for each found line, so that earlier pieces are not formatted again.
    entry.clear();
    if (state.DisplayEntryName)
      Search_FormatPiece(room, entry, FileNameOf(TextOf(hit->library)), TextOf(hit->name), IDS_OUTPUT_ENTRY);
    for (const SearchLocation* location : LocationsOf(*hit)) {
      prefix = entry;
      const bool isScript = location->sectionClass == SectionClass::Scripts;
      if (!isScript || (state.DisplayControlName && !NamesItself(*hit, *location)))
        Search_FormatPiece(room, prefix, TextOf(location->name), {}, OutputPlaceId(*hit, *location));
      if (state.DisplayEventName)
        Search_FormatPiece(room, prefix, TextOf(location->event), {}, IDS_OUTPUT_EVENT);
      // The lines of a place share its link.
      const StringPtr link = UB_MakeString(location->openUrl);
      for (const SearchResultLine* line : ListRange<SearchResultLine>(location->lines)) {
        const std::string_view lineText = TextOf(line->text);
        text = prefix;
        if (state.DisplayLineNumber && line->number != 0)
          Search_FormatPiece(room, text, NumberPiece(line->number), state.DisplayLineText ? lineText : "",
                             IDS_OUTPUT_LINE);
        else if (state.DisplayLineNumber || state.DisplayLineText)
          Search_FormatPiece(room, text, ": ", lineText, IDS_OUTPUT_LINE);
        // With neither numbers nor text wanted, the line is the prefix alone. A location without
        // found lines writes nothing.
        pane.AddLinkedLine(UB_MakeString(text).get(), link.get(), state.environment);
      }
    }
  }
}
