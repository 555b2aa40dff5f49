/*
 * Times a check-in of a whole library from the painter's tree at two sizes. Each run fills the
 * library and the archive with the same sources, checks every file out, connects source control to
 * the workspace and selects the library before the clock starts. The provider's own time is taken
 * off, so the figure is the cost of the code around it.
 */
#include "api/command_ids.h"
#include "bench/benchmark.h"
#include "tests/support/painter_driver.h"
#include "tests/support/sandbox.h"
#include "tests/support/source_control.h"
#include "tests/support/test_data.h"
#include "tests/support/user.h"

namespace {

constexpr int kSmall = 200;
constexpr int kLarge = 2'000;
constexpr int kRuns = 3;

/// Checks in every window of a library that the user has checked out, from the painter's tree.
double CheckIn(int entryCount) {
  const support::Sandbox sandbox;
  const support::SourceControlRig scc;
  std::vector<support::TestEntry> entries;
  for (int i = 0; i < entryCount; ++i) {
    const std::string name = Format("w_window%d", i);
    entries.push_back({name + ".srw", "global type " + name + " from window\r\nend type\r\n"});
    entries.push_back({name + ".win", "compiled"});
    // The source was pushed just before the compiled form, so it is the second entry from the end.
    scc.Self().Add(name + ".srw", entries[entries.size() - 2].bytes);
    scc.Self().CheckOut(name + ".srw");
  }
  support::MakeLibrary("app.kwl", entries);
  scc.Connect(support::MakeWorkspace("shop.kww", {support::MakeTarget("app.kwt", {"app.kwl"})}));
  support::PainterDriver painter(support::PainterRoot::Workspace);
  painter.tree().Select("app/app.kwl");
  support::FinishRefresh();
  // Takes what the setup logged, so that the completion message looked for below comes from the
  // check-in.
  scc.TakeLog();

  // The provider's clock runs on across calls, so only its difference counts: 2.0 before and 2.5
  // after, in a command of 3.0 seconds, give 2.5.
  const double providerSecondsBefore = host::ProviderSeconds();
  const double seconds = SecondsOf([&] {
    support::ExpectDialog([](support::DialogDriver& dialog) { dialog.Click(IDOK); });
    painter.Command(ID_CHECK_IN);
  });
  const double providerSeconds = host::ProviderSeconds() - providerSecondsBefore;
  Verify(scc.archive().Find(Format("w_window%d.srw", entryCount - 1))->holders.empty() &&
             scc.TakeLog().find("Operation Completed") != std::string::npos,
         "every window is checked in");
  return seconds - providerSeconds;
}

const Benchmark kCheckinGrowth("checkin-growth", [] { return Growth(kSmall, kLarge, CheckIn, kRuns); });

}  // namespace
