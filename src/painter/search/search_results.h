#pragma once

// What a search of library entries found, as the painter's state block keeps it: lists of the block's pool.

#include <optional>
#include <span>

#include "api/entry_search.h"
#include "api/painter_state.h"
#include "api/util_entry.h"
#include "base/location.h"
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

/// An entry to search, and the location that opens it where it has one, from which each place of a match
/// gets its own.
struct SearchedEntry {
  const UtilEntry* record;
  std::optional<Location> open;
};

/// `Search_RunSearch` over these entries, which the caller owns, instead of those of the block.
void Search_RunEntries(PainterStateBlock& state, std::span<const SearchedEntry> entries);

/// Appends a result for the entry to the block's list and returns it.
SearchEntryResult* Search_NewEntryResult(PainterStateBlock& state, std::string_view library,
                                         std::string_view name, EntryKind kind);

/// How the places of one search write their locations: each in the same room, and all through one composer.
struct PlaceComposer {
  Location room;
  Location::Composer composer;
};

/// Appends a place of a match, whose location names the place when the entry has one.
SearchLocation* Search_LocationName(PainterStateBlock& state, SearchEntryResult& entry, FoundLocation& place,
                                    const std::optional<Location>& entryLocation, PlaceComposer& places);

/// The location that opens the entry at that place; none when the entry has none.
StringPtr Search_LocationUrl(const std::optional<Location>& entryLocation, std::string_view entryName,
                             EntryKind kind, FoundLocation& place, PlaceComposer& places);

ListRange<SearchEntryResult> SearchHits(const PainterStateBlock& state);
ListRange<SearchLocation> LocationsOf(const SearchEntryResult& hit);
