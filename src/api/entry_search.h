#pragma once

// The painter's search of the source of entries, which the library services' dialogs use too. The search
// works in a `PainterStateBlock`: its options, `SearchText`, `MatchCase`, `SearchEntries` and results.

#include <string>
#include <vector>

#include "api/painter_state.h"

/// Searches every entry of the block's `SearchEntries` for its `SearchText`, and destroys that list (not its
/// records). The results replace those of the search before.
void Search_RunSearch(PainterStateBlock& state);

/// Frees the block's results, if it has any.
void Search_FreeResults(PainterStateBlock& state);

/// A line of the list in which the results are shown, and the entry that it belongs to.
struct SearchListLine {
  std::string text;
  std::string entryName;  ///< Without its type code.
  std::string library;
};

/// The lines in the order in which a list shows them; an entry's heading belongs to the entry.
std::vector<SearchListLine> Search_ListLines(const PainterStateBlock& state);

/// "3 Matches Found On "x":" with the text as typed.
std::string MatchCountLine(const PainterStateBlock& state);
