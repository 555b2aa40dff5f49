#pragma once

// What a search of library entries found, as the painter's state block keeps it: lists of the block's pool.

#include "api/entry_search.h"
#include "api/painter_state.h"
#include "library/search_lines.h"
#include "painter/search/source_scan.h"

#pragma pack(push, 1)

/// An entry with at least one match.
struct SearchEntryResult {
  EntryKind kind;
  char* name;  ///< Without its type code.
  char* library;
  VmList* locations;  ///< Of `SearchLocation`.
};

struct SearchLocation {
  char* name;
  char* event;    ///< Empty when there is none.
  VmList* lines;  ///< Of `SearchResultLine`.
  SectionClass sectionClass;
  std::uint32_t lastIndex;  ///< Of its block of lines in the list of results.
  std::uint32_t firstIndex;
  char* openUrl;  ///< Empty when the entry has no location of its own.
};

#pragma pack(pop)

/// Appends a result for the entry to the block's list and returns it.
SearchEntryResult* Search_NewEntryResult(PainterStateBlock& state, std::string_view library,
                                         std::string_view name, EntryKind kind);

/// Appends a place of a match, whose location names the place when the entry has one.
SearchLocation* Search_LocationName(PainterStateBlock& state, SearchEntryResult& entry, FoundLocation& place,
                                    std::string_view entryUrl);

/// The location that opens the entry at that place; empty for an empty one.
std::string Search_LocationUrl(std::string_view entryUrl, std::string_view entryName, EntryKind kind,
                               FoundLocation& place);

std::vector<SearchEntryResult*> SearchHits(const PainterStateBlock& state);
std::vector<SearchLocation*> LocationsOf(const SearchEntryResult& hit);
