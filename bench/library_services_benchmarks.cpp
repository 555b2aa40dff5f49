#include "api/painter_state.h"
#include "base/controls.h"
#include "base/files.h"
#include "base/handles.h"
#include "base/library_file.h"
#include "base/pool.h"
#include "base/text.h"
#include "bench/benchmark.h"
#include "bench/module_exports.h"
#include "bench/safe_write.h"
#include "library/entry_listing.h"
#include "library/entry_records.h"
#include "platform/vm_dates.h"
#include "tests/support/painter_driver.h"
#include "tests/support/sandbox.h"
#include "tests/support/test_data.h"
#include "tests/support/user.h"

namespace {

using namespace support;

constexpr int kTransferCount = 2'000;

std::string SourceName(int number) { return Format("w_%d.srw", number); }

std::string LongSource() {
  std::string source;
  while (source.size() < 20'000) source += "if ll_row > 0 then Send(Handle(this), 256, 9, 0)\r\n";
  return source;
}

/// The painter's Export of every window of a library of a workspace, each to the file that the user names.
double PainterExport() {
  const Sandbox sandbox;
  std::vector<TestEntry> entries;
  for (int i = 0; i < kTransferCount; ++i) {
    entries.push_back({Format("w_%d.win", i), "x"});
    entries.push_back({SourceName(i), LongSource(), "A comment"});
  }
  MakeLibrary("a.kwl", entries);
  OpenWorkspace(MakeWorkspace("w.kww", {MakeTarget("t.kwt", {"a.kwl"})}));
  const std::string folder = MakeFolder("out");
  PainterDriver painter(PainterRoot::Workspace);
  painter.tree().Select("t/a.kwl");
  painter.Command(ID_SELECT_ALL);
  for (int i = 0; i < kTransferCount; ++i) ExpectFileChooser({Format("%s\\%d.srw", folder, i)});
  const double seconds = SecondsOf([&] { painter.Command(ID_EXPORT); });
  const auto last = FileText(Format("out\\%d.srw", kTransferCount - 1));
  Verify(last && last->ends_with(LongSource()), "every file is written");
  return seconds;
}

/// Each source read from the open library and written to a file of its own.
template <void (*write)(const std::string&, std::string_view)>
double CopyOut() {
  const Sandbox sandbox;
  std::vector<TestEntry> entries(kTransferCount, {"", LongSource(), "A comment"});
  for (int i = 0; i < kTransferCount; ++i) entries[i].name = SourceName(i);
  const LibraryFile library(sandbox.environment().pool, MakeLibrary("a.kwl", entries));
  const std::string folder = MakeFolder("out");
  return SecondsOf([&] {
    for (int i = 0; i < kTransferCount; ++i) {
      write(Format("%s\\%d.srw", folder, i), library.Read(entries[i].name).value());
    }
  });
}

/// What a user chooses at once: the file dialog's selection holds some 300 names of this length.
constexpr int kImportBatch = 300;
constexpr int kImportCount = 4 * kImportBatch;

/// Queries, which have no compiled form: what the import does beyond storing an entry is the run time's
/// compile, which the copy cannot do.
std::string QueryName(int number) { return Format("q_%d.srq", number); }

/// The files of an export of each query, with its name and comment in the header.
std::vector<std::string> MakeExportFiles() {
  std::vector<std::string> files;
  for (int i = 0; i < kImportCount; ++i)
    files.push_back(
        MakeFile("in\\" + QueryName(i),
                 "$KWExportHeader$" + QueryName(i) + "\r\n$KWExportComments$A comment\r\n" + LongSource()));
  return files;
}

void VerifyImported(const std::string& library) {
  Verify(std::ssize(EntryNames(library)) == kImportCount, "every entry is stored");
}

/// The painter's Import of the files that the user chooses in the file dialog, a batch at a time, into the
/// library that the tree shows in a workspace.
double PainterImport() {
  const Sandbox sandbox;
  const std::string library = MakeLibrary("a.kwl");
  OpenWorkspace(MakeWorkspace("w.kww", {MakeTarget("t.kwt", {"a.kwl"})}));
  const std::vector<std::string> files = MakeExportFiles();
  PainterDriver painter(PainterRoot::Workspace);
  painter.tree().Select("t/a.kwl");
  for (auto batch = files.begin(); batch != files.end(); batch += kImportBatch)
    ExpectFileChooser({batch, batch + kImportBatch});
  const double seconds = SecondsOf([&] {
    for (int i = 0; i < kImportCount; i += kImportBatch) painter.Command(ID_IMPORT);
  });
  VerifyImported(library);
  return seconds;
}

/// Each file read and written as an entry into the open library.
double CopyIn() {
  const Sandbox sandbox;
  const std::string path = MakeLibrary("a.kwl");
  const std::vector<std::string> files = MakeExportFiles();
  const double seconds = SecondsOf([&] {
    LibraryFile library(sandbox.environment().pool, path, LibraryAccess::Write);
    for (int i = 0; i < kImportCount; ++i)
      Verify(library.Write(QueryName(i), ReadWholeFile(files[i]).value()), "an entry is written");
  });
  VerifyImported(path);
  return seconds;
}

std::string MakeLibraryOfWindows(int entryCount) {
  std::vector<TestEntry> entries;
  for (int i = 0; i < entryCount; ++i)
    entries.push_back({Format("w_%d.%s", i / 2, i % 2 ? "win" : "srw"), std::string(200, 'x'), "A comment"});
  return MakeLibrary("a.kwl", entries);
}

/// The painter's Optimize of a library of a workspace.
double Optimize(int entryCount) {
  const Sandbox sandbox;
  const std::string library = MakeLibraryOfWindows(entryCount);
  OpenWorkspace(MakeWorkspace("w.kww", {MakeTarget("t.kwt", {"a.kwl"})}));
  PainterDriver painter(PainterRoot::Workspace);
  painter.tree().Select("t/a.kwl");
  const std::string before = ReadWholeFile(library).value();
  const double seconds = SecondsOf([&] { painter.Command(ID_OPTIMIZE); });
  Verify(ReadWholeFile(library).value() != before, "the library is optimized");
  Verify(std::ssize(EntryNames(library)) == entryCount, "every entry is kept");
  return seconds;
}

/// A library's entries listed in the list box of an environment's state block as the environment asks for it,
/// and listed anew with every line selected: the library stands open in a set of libraries, with no entries
/// yet.
double ListAndRefresh(int entryCount) {
  const Sandbox sandbox;
  IUB_Environment& environment = sandbox.environment();
  PainterStateBlock state{.environment = &environment, .pool = environment.pool};
  state.IncludeWindows = TRUE;
  char mask[kFormatMaskSize];
  vm_GetFormatMask(mask, kGeneralFormat, kFormatMaskSize);
  state.dateMask = state.timeMask = mask;
  const auto addRecord = [&](EntryKind kind, const char* name, const std::string& path) {
    UtilEntry* record = DLL_EXPORT(KL_UtilEntryAdd)(&environment, nullptr, kind, name, path.c_str(), nullptr,
                                                    nullptr, nullptr, 0, nullptr);
    Verify(record != nullptr, "a record is made");
    return record;
  };
  const auto deleteRecord = [&](UtilEntry* set) { DLL_EXPORT(KL_UtilEntryDelete)(&environment, set, FALSE); };
  // The set owns its library.
  const std::unique_ptr<UtilEntry, decltype(deleteRecord)> set(addRecord(EntryKind::Unspecified, "a", ""),
                                                               deleteRecord);
  UtilEntry* library =
      addRecord(EntryKind::ExpandedLibrary, "a.kwl", ToLower(MakeLibraryOfWindows(entryCount)));
  set->children = MakeList(environment.pool).release();
  AppendToList(set->children, library);

  const WindowHandle list(CreateWindowA("ListBox", "", WS_CHILD | LBS_OWNERDRAWFIXED | LBS_EXTENDEDSEL, 0, 0,
                                        200, 200, environment.frameWindow, nullptr, nullptr, nullptr));
  state.entryListBox = list.get();
  SendPointer(list.get(), LB_ADDSTRING, 0, library);
  char name[] = "a";
  LibraryListRecord named{.name = name, .root = set.get()};
  const ListHandle sets = MakeList(environment.pool);
  AppendToList(sets.get(), &named);
  state.libraryLists = sets.get();

  const double seconds = SecondsOf([&] {
    DLL_EXPORT(KL_LibRefresh)(&state, nullptr, FALSE);
    SendMessageA(list.get(), LB_SETSEL, TRUE, -1);
    DLL_EXPORT(KL_LibRefresh)(&state, nullptr, FALSE);
  });
  Verify(SendMessageA(list.get(), LB_GETSELCOUNT, 0, 0) == entryCount / 2 + 1, "every window is selected");
  return seconds;
}

// Export writes each file so that it is never found half-written; so does the baseline. The figure against a
// write in place is printed beside.
const Benchmark kExport(
    "export-vs-copy",
    [] {
      const std::vector<double> figures =
          Ratios(PainterExport, {CopyOut<WriteSafely>, CopyOut<WriteInPlace>});
      Beside("raw", figures[1]);
      return figures[0];
    },
    Benchmark::Heaps::GuardedAndPlain);
const Benchmark kImport(
    "import-vs-copy", [] { return Ratio(PainterImport, CopyIn); }, Benchmark::Heaps::GuardedAndPlain);
const Benchmark kOptimize("optimize-growth", [] { return Growth(2'000, 20'000, Optimize, 3); });
const Benchmark kListing("listing-growth", [] { return Growth(2'000, 20'000, ListAndRefresh); });

}  // namespace
