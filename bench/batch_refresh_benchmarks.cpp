/*
 * Measures how the cost per object of a batch refresh changes between a small and a large target.
 * Each run builds its own archive, object list and target, connects a batch object and waits for
 * the connection's own refresh to settle; only then is the one refresh call timed. The provider's
 * share is subtracted from that time, so the figure follows the work done on this side of the
 * provider.
 */
#include "api/batch_source_control.h"
#include "base/host_string.h"
#include "bench/benchmark.h"
#include "bench/module_exports.h"
#include "host/provider/controls.h"
#include "host/viduv90/controls.h"
#include "platform/vm_runtime.h"
#include "tests/support/sandbox.h"
#include "tests/support/source_control.h"
#include "tests/support/test_data.h"
#include "tests/support/waiting.h"

namespace {

constexpr int kSmall = 200;
constexpr int kLarge = 2'000;
constexpr int kRuns = 3;

std::string NameOf(int number) { return Format("w_window%d.srw", number); }

/// A batch caller refreshes a target of one library whose map file lists every object of the archive; the
/// target is set, and its application built, before the clock starts.
double RefreshTarget(int objectCount) {
  // Declared first and so destroyed last, after the batch object and the archive that are used
  // inside it.
  const support::Sandbox sandbox;
  const support::SourceControlRig scc;
  const support::ArchiveUser bob = scc.Colleague("bob");
  bob.Add("shop.kwt",
          "appname \"shop\";\r\napplib \"shop.kwl\";\r\nliblist \"shop.kwl\";\r\ntype \"kw\";\r\n");
  bob.Add("shop.sra", "global type shop from application\r\nend type\r\n");
  const host::Archive archive = scc.archive();
  std::vector<std::pair<std::string, std::string>> objects;
  for (int i = 0; i < objectCount; ++i) {
    const std::string name = NameOf(i);
    const std::string source = Format("global type w_window%d from window\r\nend type\r\n", i);
    Verify(archive.Save({name, {{"bob", "", source}}}), "a file is archived");
    objects.emplace_back(name, "shop.kwl");
  }
  bob.PublishList("shop.kwg", "Objects", objects);

  host::InstallProvider();
  host::OpenApplication(kDefaultApplication, {kDefaultApplicationLibrary});
  KelpConnectInfo info{};
  CopyText(info.provider, host::kProviderName);
  CopyText(info.userId, support::SourceControlRig::kUser);
  CopyText(info.project, archive.folder());
  CopyText(info.localProjectPath, support::TestPath());
  info.deleteFetchedFiles = TRUE;
  UB_InterfacePtr<IKelpSourceControl> batch;
  Verify(DLL_EXPORT(KW_CreateKelpSourceControlUsingExtendedInfo)(sandbox.environment().services, &info,
                                                                 batch.put(), nullptr) == S_OK,
         "the batch object is made");
  Verify(batch->Connect() == S_OK, "the batch object is connected");
  // The connection's first status refresh runs in the background; it must not share the clock.
  const auto manager = Fetch(batch, &IKelpSourceControl::GetSccManager);
  // Each poll asks the manager to run the refresh on and then reads its state. RefreshEnded still
  // counts as busy, so the wait goes on until the state has moved past it.
  Verify(support::WaitUntil([&] {
           manager->ControlRefresh(RefreshCommand::Run);
           const SccRefreshState state = FetchValue(manager, &ISccSourceControl::GetStateBlock)->state;
           return state != SccRefreshState::Refreshing && state != SccRefreshState::RefreshEnded;
         }),
         "the first refresh ends");
  Verify(batch->SccSetTarget(UB_MakeString(support::TestPath("shop.kwt")).get(), kKelpRefreshAll, nullptr) ==
             S_OK,
         "the target is set");

  // A running total, so the value from before the call is kept and only the increase is
  // subtracted.
  const double providerSecondsBefore = host::ProviderSeconds();
  HRESULT result = E_FAIL;
  const double seconds = SecondsOf([&] { result = batch->SccRefreshTarget(kKelpIncrementalRebuild); });
  Verify(result == S_OK, "the target is refreshed");
  // Two entries are expected for each object, its source and its compiled form: 200 objects need
  // at least 400. The application's own entries may come on top, hence no exact match.
  Verify(support::EntryNames("shop.kwl").size() >= static_cast<std::size_t>(2 * objectCount),
         "every object is imported and compiled");
  batch->SccClose();
  return seconds - (host::ProviderSeconds() - providerSecondsBefore);
}

// Three runs at both sizes make six calls of RefreshTarget, each with a fresh sandbox.
const Benchmark kBatchRefreshGrowth("batch-refresh-growth",
                                    [] { return Growth(kSmall, kLarge, RefreshTarget, kRuns); });

}  // namespace
