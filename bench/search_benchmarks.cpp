// The painter's Search over every window of a library, as the user runs it from the list: its dialog
// answered, the results written to the output window and listed in their own dialog.

#include <algorithm>

#include "api/command_ids.h"
#include "base/library_file.h"
#include "base/text.h"
#include "bench/benchmark.h"
#include "resources/painter/library_command_ids.h"
#include "tests/support/painter_driver.h"
#include "tests/support/sandbox.h"
#include "tests/support/test_data.h"
#include "tests/support/user.h"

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

/// A workspace whose target has the library "a.kwl" of so many windows, written once: a library written just
/// before each turn left its writing to compete with the reads of the turn.
struct SearchedLibrary {
  SearchedLibrary() {
    std::vector<TestEntry> entries;
    for (int i = 0; i < kSearchedEntries; ++i) {
      entries.push_back({Format("w_%d.win", i), "x"});
      entries.push_back({Format("w_%d.srw", i), Source(i)});
    }
    library = MakeLibrary("a.kwl", entries);
    OpenWorkspace(MakeWorkspace("w.kww", {MakeTarget("t.kwt", {"a.kwl"})}));
  }

  Sandbox sandbox;
  std::string library;
};

double PainterSearch() {
  PainterDriver painter(PainterRoot::Workspace);
  painter.tree().Select("t/a.kwl");
  painter.Command(ID_SELECT_ALL);
  ExpectDialog([](DialogDriver& dialog) {
    dialog.SetText(IDC_SEARCH_TEXT, kWanted);
    dialog.Click(IDOK);
  });
  const double seconds = SecondsOf([&] { painter.Command(ID_SEARCH); });
  const std::string found = Format("%d Matches Found On \"%s\":", kSearchedEntries, kWanted);
  const auto lines = OutputLines("Search");
  Verify(std::ranges::any_of(lines, [&](const std::string& line) { return line.find(found) != line.npos; }),
         "every entry matches once");
  Verify(lines.size() > kSearchedEntries, "each match is written to the output window");
  return seconds;
}

double NaiveScan(const SearchedLibrary& searched) {
  int found = 0;
  const double seconds = SecondsOf([&] {
    const LibraryFile library(searched.sandbox.environment().pool, searched.library);
    for (int i = 0; i < kSearchedEntries; ++i) {
      const std::string source = ToLower(library.Read(Format("w_%d.srw", i)).value());
      const std::string_view wanted = kWanted;
      found += std::search(source.begin(), source.end(), wanted.begin(), wanted.end()) != source.end();
    }
  });
  Verify(found == kSearchedEntries, "every entry is found");
  return seconds;
}

const Benchmark kSearchVsScan(
    "search-vs-scan",
    [] {
      const SearchedLibrary searched;
      return Ratio(PainterSearch, [&] { return NaiveScan(searched); });
    },
    Benchmark::Heaps::GuardedAndPlain);

}  // namespace
