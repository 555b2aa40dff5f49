#include <algorithm>

#include "base/library_file.h"
#include "base/pool.h"
#include "base/text.h"
#include "bench/benchmark.h"
#include "library/entry_records.h"
#include "painter/search/search_results.h"
#include "tests/support/sandbox.h"
#include "tests/support/test_data.h"

namespace {

using namespace support;

constexpr int kSearchedEntries = 10'000;
constexpr char kWanted[] = "needle";

/// About 10 KB of script, with one match near its end.
std::string Source(int number) {
  std::string source = Format("global type w_%d from window\r\nend type\r\n\r\nevent open;", number);
  while (source.size() < 10'000) source += "  if ll_row > 0 then Send(Handle(this), 256, 9, 0)\r\n";
  return source + "  ls_text = \"Needle\"\r\nend event\r\n";
}

struct SearchedLibrary {
  SearchedLibrary() {
    std::vector<TestEntry> entries;
    for (int i = 0; i < kSearchedEntries; ++i) {
      entries.push_back({Format("w_%d.win", i), "x"});
      entries.push_back({Format("w_%d.srw", i), Source(i)});
    }
    library = MakeLibrary("a.kwl", entries);
  }

  Sandbox sandbox;
  std::string library;
};

double SearchEngine(const SearchedLibrary& searched) {
  IUB_Environment& target = OpenTarget({"a.kwl"});
  PainterStateBlock state{};
  state.environment = &target;
  state.pool = target.pool;
  state.SearchProperties = state.SearchScripts = state.SearchVariables = TRUE;
  SetPoolText(state.pool, state.SearchText, kWanted);
  std::vector<UtilEntryPtr> records;
  ListHandle list = MakeList(state.pool);
  for (int i = 0; i < kSearchedEntries; ++i) {
    records.push_back(MakeUtilEntry(target, EntryKind::Window, Format("w_%d.win", i), searched.library));
    AppendToList(list.get(), records.back().get());
  }
  state.SearchEntries = list.release();
  const double seconds = SecondsOf([&] { Search_RunSearch(state); });
  Verify(state.MatchCount == kSearchedEntries, "every entry matches once");
  Search_FreeResults(state);
  FreePoolBlock(state.pool, state.SearchText);
  return seconds;
}

double NaiveScan(const SearchedLibrary& searched) {
  IUB_Environment& target = OpenTarget({"a.kwl"});
  int found = 0;
  const double seconds = SecondsOf([&] {
    const LibraryFile library(target.pool, searched.library);
    for (int i = 0; i < kSearchedEntries; ++i) {
      const std::string source = ToLower(library.Read(Format("w_%d.srw", i)).value());
      const std::string_view wanted = kWanted;
      found += std::search(source.begin(), source.end(), wanted.begin(), wanted.end()) != source.end();
    }
  });
  Verify(found == kSearchedEntries, "every entry is found");
  return seconds;
}

// Both read one library, written once: a library written just before each turn left its writing to compete
// with the reads of the turn.
const Benchmark kSearchVsScan(
    "search-vs-scan",
    [] {
      const SearchedLibrary searched;
      return Ratio([&] { return SearchEngine(searched); }, [&] { return NaiveScan(searched); });
    },
    Benchmark::Heaps::GuardedAndPlain);

}  // namespace
