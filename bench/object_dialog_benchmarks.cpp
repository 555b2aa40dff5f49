// How the open dialog's time to a filled list grows from 1,000 objects to 10,000.

#include "api/object_dialogs.h"
#include "base/text.h"
#include "bench/benchmark.h"
#include "bench/init_end.h"
#include "bench/module_exports.h"
#include "resources/library/library_ids.h"
#include "tests/support/sandbox.h"
#include "tests/support/test_data.h"
#include "tests/support/user.h"

namespace {

using namespace support;

constexpr int kFew = 1'000;
constexpr int kMany = 10'000;
constexpr int kRuns = 3;

/// From the call to the moment the dialog has listed every window of the library.
double TimeOpenDialog(int objects) {
  const Sandbox sandbox;
  std::vector<TestEntry> entries;
  for (int number = 0; number < objects; ++number) {
    // In no order, as a library gives them.
    const std::string name = Format("w_%08x", static_cast<unsigned>(number) * 2654435761u);
    entries.push_back({name + ".srw", "", "A window"});
    entries.push_back({name + ".win"});
  }
  IUB_Environment& app = OpenTarget({MakeLibrary("app.kwl", entries)});
  ExpectDialog([&](DialogDriver& dialog) {
    Verify(dialog.Lines(IDC_LIST).size() == static_cast<std::size_t>(objects), "every window is listed");
    dialog.Click(IDCANCEL);
  });
  const InitEnd filled;
  const auto start = std::chrono::steady_clock::now();
  DLL_EXPORT(KL_OpenObjectDlg)(&app, ObjectKind::Window, app.frameWindow);
  return std::chrono::duration<double>(filled.time() - start).count();
}

/// Less what the dialog costs without objects, which says nothing of its growth.
double OpenDialogOn(int objects) { return TimeOpenDialog(objects) - TimeOpenDialog(0); }

const Benchmark kOpenDialog("object-dialog-growth", [] { return Growth(kFew, kMany, OpenDialogOn, kRuns); });

}  // namespace
