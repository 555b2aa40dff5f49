/*
 * Times two source control operations below the painter: a checkout of many files with their
 * records, and the filling and searching of a library's object list. Both take their paths from
 * the same naming function and run at two sizes, with the archive, paths and strings prepared
 * before the clock starts. The checkout leaves out the provider's own time, while the object
 * list's figure is the whole elapsed time.
 */
#include <algorithm>

#include "api/object_list.h"
#include "base/collection.h"
#include "base/host_string.h"
#include "bench/benchmark.h"
#include "bench/file_records.h"
#include "scc/operations/name_array.h"
#include "scc/operations/revision_request.h"
#include "tests/support/sandbox.h"
#include "tests/support/source_control.h"
#include "tests/support/test_data.h"

namespace {

constexpr int kSmall = 1'000;
constexpr int kLarge = 10'000;
constexpr int kRuns = 3;

// Spreads the files over folders of a hundred: number 250 becomes library2\w_window250.srw.
std::string NameOf(int number) { return Format("library%d\\w_window%d.srw", number / 100, number); }

/// The records stand in another order than the files, and every tenth file has none.
double CheckOut(int fileCount) {
  const support::Sandbox sandbox;
  const support::SourceControlRig scc;
  const auto operations = Query<ISccOperations>(scc.Connect(support::MakeWorkspace("test.kww")));
  Pool* pool = sandbox.environment().pool;

  std::vector<std::string> paths;
  const host::Archive archive = scc.archive();
  for (int i = 0; i < fileCount; ++i) {
    Verify(archive.Save({NameOf(i), {{"bob", "", "source"}}}), "a file is archived");
    paths.push_back(support::TestPath(NameOf(i)));
  }
  FileRecords records(pool);
  // For 1,000 files this adds 900 records, from number 999 down to 1. A match by position would
  // therefore fail, and files without a record are met as well.
  for (int i = fileCount - 1; i >= 0; --i)
    if (i % 10 != 0) records.Add(paths[i]);
  // Takes the paths over, so the records, which read them by index, must be added before this.
  const NameArray files(std::move(paths));

  const double providerSecondsBefore = host::ProviderSeconds();
  const double seconds = SecondsOf([&] {
    // Built inside the timed part, so that pairing files with records counts towards the figure.
    RevisionRequest request(pool, files.count(), records.get());
    Verify(operations->SccCheckoutEx(files.count(), files.data(), "", nullptr, request.block()) == S_OK,
           "the files are checked out");
  });
  // Read after the request is destroyed, so the revisions must have reached the records themselves
  // by then.
  Verify(std::ranges::all_of(records.records(), [](const SccFileRecord* record) { return record->version; }),
         "every record has its revision");
  return seconds - (host::ProviderSeconds() - providerSecondsBefore);
}

/// Records the objects, commits the list, and then finds and enumerates each.
double FillAndSearchList(int objectCount) {
  const support::Sandbox sandbox;
  const support::SourceControlRig scc;
  const auto sourceControl = scc.Connect(support::MakeWorkspace("test.kww"));
  const StringPtr library = UB_MakeString(support::TestPath("app.kwl"));
  UB_InterfacePtr<IObjectList> list;
  Verify(sourceControl->OpenTargetList(sandbox.environment().services, library.get(), kSccLibraryList,
                                       list.put()) == S_OK,
         "the library's list is made");
  std::vector<StringPtr> files;
  for (int i = 0; i < objectCount; ++i) files.push_back(UB_MakeString(support::TestPath(NameOf(i))));

  return SecondsOf([&] {
    list->Open(nullptr, TRUE);
    for (const StringPtr& file : files) list->AddFile(file.get(), library.get());
    // The list is closed and opened again before the first lookup, so the searches run on the
    // committed list.
    Verify(list->Close(TRUE) == S_OK && list->Open(nullptr, FALSE) == S_OK, "the list is committed");
    for (const StringPtr& file : files) {
      // Declared inside the loop so that both start empty each time; a container left from the
      // previous file would let a failed search pass the check.
      StringPtr name, container;
      list->FindFile(file.get(), name.put(), container.put());
      Verify(static_cast<bool>(container), "an object is found");
    }
    // The names are all distinct, so the list must hold exactly as many entries as files were
    // added.
    Verify(Elements<IObjectListEntry>(Fetch(list, &IObjectList::GetEntries)).size() == files.size(),
           "every object is listed");
  });
}

const Benchmark kCheckoutGrowth("checkout-growth", [] { return Growth(kSmall, kLarge, CheckOut, kRuns); });
const Benchmark kObjectListGrowth("object-list-growth",
                                  [] { return Growth(kSmall, kLarge, FillAndSearchList, kRuns); });

}  // namespace
