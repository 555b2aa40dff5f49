/*
 * Pairs each line of the results list with the name and library of its entry, by first mapping
 * every location of the hits back to the entry that holds it.
 */
#include <map>

#include "base/text.h"

#include "painter/search/output_lines.h"
#include "painter/search/search_results.h"

std::vector<SearchListLine> Search_ListLines(const PainterStateBlock& state) {
  std::map<const SearchLocation*, const SearchEntryResult*> entryOf;
  for (const SearchEntryResult* hit : SearchHits(state))
    for (const SearchLocation* location : LocationsOf(*hit)) entryOf.emplace(location, hit);
  std::vector<SearchListLine> lines;
  for (ResultListLine& line : ResultListLines(state)) {
    // `at` throws for a location outside the hits.
    const SearchEntryResult* hit = entryOf.at(line.location);
    lines.push_back(
        {std::move(line.text), std::string(TextOf(hit->name)), std::string(TextOf(hit->library))});
  }
  return lines;
}
