/*
 * Times the painter's Copy and Delete of a whole library at two sizes, to show how each grows with
 * the entries. Every run builds its own workspace, selects all entries in the painter and
 * registers the answer to the coming dialog; only the command itself is timed. The entry names
 * read back afterwards keep a command that did nothing from passing as a fast one.
 */
#include "bench/benchmark.h"
#include "tests/support/painter_driver.h"
#include "tests/support/sandbox.h"
#include "tests/support/test_data.h"
#include "tests/support/user.h"

namespace {

using namespace support;

/// A workspace whose target has the library "a.kwl" with `count` windows, and an empty "b.kwl".
struct Selection {
  explicit Selection(int count) {
    std::vector<TestEntry> entries;
    for (int i = 0; i < count; ++i) {
      entries.push_back({"w_" + std::to_string(i) + ".win", "x"});
      entries.push_back({"w_" + std::to_string(i) + ".srw", "global type w from window\r\nend type\r\n"});
    }
    source = MakeLibrary("a.kwl", entries);
    destination = MakeLibrary("b.kwl");
    OpenWorkspace(MakeWorkspace("w.kww", {MakeTarget("t.kwt", {"a.kwl", "b.kwl"})}));
  }

  // Members are built before the constructor's body runs, so the sandbox exists before the first
  // library is made.
  Sandbox sandbox;
  std::string source;
  std::string destination;
};

double CopySelected(int count) {
  const Selection selection(count);
  PainterDriver painter(PainterRoot::Workspace);
  painter.tree().Select("t/a.kwl");
  painter.Command(ID_SELECT_ALL);
  ExpectFileChooser({selection.destination});
  const double seconds = SecondsOf([&] { painter.Command(ID_COPY); });
  // Each window is two entries, so 500 windows must put 1,000 into the library that started empty.
  Verify(EntryNames(selection.destination).size() == 2u * count, "every entry is copied");
  return seconds;
}

double DeleteSelected(int count) {
  const Selection selection(count);
  PainterDriver painter(PainterRoot::Workspace);
  painter.tree().Select("t/a.kwl");
  painter.Command(ID_SELECT_ALL);
  ExpectButtonBox("Delete library entry", "Yes to &All");
  const double seconds = SecondsOf([&] { painter.Command(ID_DELETE); });
  Verify(EntryNames(selection.source).empty(), "every entry is deleted");
  return seconds;
}

const Benchmark kCopyGrowth("copy-growth", [] { return Growth(500, 5'000, CopySelected, 3); });
const Benchmark kDeleteGrowth("delete-growth", [] { return Growth(500, 5'000, DeleteSelected, 3); });

}  // namespace
