#include "platform/painter_windows.h"
#include "platform/system_services.h"
#include "tests/painter/painter_test.h"
#include "tests/support/handle_counts.h"

namespace {

using testing::ElementsAre;
using testing::Field;
using testing::StartsWith;
using LifetimeTest = PainterTest;

TEST_F(LifetimeTest, TwoPaintersKeepToThemselves) {
  PainterDriver first(PainterRoot::Workspace);
  PainterDriver second(PainterRoot::Workspace);
  first.tree().Select("sales/orders.kwl");
  second.tree().Select("stock/shared.kwl");

  // Both targets list shared.kwl, but the second painter shows it under "stock".
  second.list().DoubleClick("f_total");
  EXPECT_THAT(ShownSources(), ElementsAre(Field(&ShownSource::name, StartsWith("f_total"))));
  first.Command(ID_REFRESH);
  EXPECT_THAT(first.list().Rows(), ElementsAre("m_orders", "w_invoice", "w_orders"));
  EXPECT_THAT(second.list().Rows(), ElementsAre("f_total", "p_remote"));

  // The record names the options of the painter that came first, while it is open.
  const IUB_Environment& environment = *sys_GetEnvironment();
  EXPECT_EQ(environment.painterState, sys_GetPainterStateBlock(nullptr, first.window()));
  first.Close();
  EXPECT_EQ(environment.painterState, nullptr);
  second.Command(ID_BACK);
  EXPECT_THAT(second.tree().Selection(), ElementsAre(StartsWith("shop")));
  EXPECT_THAT(second.list().Rows(), ElementsAre(StartsWith("sales"), StartsWith("stock")));
}

TEST_F(LifetimeTest, TheWorkspaceMayCloseOrChangeUnderThePainter) {
  MakeLibrary("depot.kwl", Objects({"w_depot.win"}));
  const std::string depot = MakeWorkspace("depot.kww", {MakeTarget("depot.kwt", {"depot.kwl"})});
  PainterDriver painter(PainterRoot::Workspace);
  painter.tree().Select("sales/orders.kwl");

  host::CloseWorkspace();
  PumpMessages();
  painter.Command(ID_REFRESH);
  EXPECT_THAT(painter.tree().Children(), ElementsAre());
  EXPECT_EQ(painter.tree().Title(), "(No Workspace)");

  ASSERT_HRESULT_SUCCEEDED(host::OpenWorkspace(depot));
  PumpMessages();
  painter.Command(ID_REFRESH);
  painter.tree().Select("depot/depot.kwl");
  EXPECT_THAT(painter.list().Rows(), ElementsAre("w_depot"));
}

struct Footprint {
  std::size_t blocks;
  std::size_t poolBlocks;
  std::size_t windows;
  std::size_t gdiObjects;

  bool operator==(const Footprint&) const = default;
};

void PrintTo(const Footprint& footprint, std::ostream* out) {
  *out << footprint.blocks << " blocks, " << footprint.poolBlocks << " pool blocks, " << footprint.windows
       << " windows and " << footprint.gdiObjects << " GDI objects";
}

Footprint FootprintNow(const Pool* pool) {
  PumpMessages();
  return {host::host_LiveBlockCount(), host::host_PoolBlockCount(pool), LiveWindows(), LiveGdiObjects()};
}

void OpenAndClose() {
  PainterDriver painter(PainterRoot::Workspace);
  painter.tree().Select("sales/orders.kwl");
  painter.list().Select("w_orders");
}

TEST_F(LifetimeTest, OpeningAndClosingLeavesNothingBehind) {
  OpenAndClose();
  const Footprint before = FootprintNow(pool());
  ASSERT_GT(before.windows, 0u);
  ASSERT_GT(before.gdiObjects, 0u);
  for (int round = 0; round < 100; ++round) OpenAndClose();
  EXPECT_EQ(FootprintNow(pool()), before);
}

// Whatever the environment cannot give, the painter opens without it or not at all, and leaves nothing
// behind, nor anything that the next window of the module would take for its own. Every fourth allocation
// fails in turn, dealt out to two cases so that each stays well inside a test's time: each of the 1,500 or
// so alone would take two minutes.
class AllocationFaultTest : public LifetimeTest, public testing::WithParamInterface<unsigned> {};

TEST_P(AllocationFaultTest, OpensOrNotWhateverAllocationFails) {
  SetSavedLayout("");
  bool opened = false;
  for (unsigned n = 1 + 4 * GetParam();; n += 8) {
    Fault fault(CallKind::Allocation, n);
    const HWND window =
        fault.During([&] { return MODULE_EXPORT(KL_Create)(nullptr, 0, nullptr, nullptr, &environment()); });
    opened |= window != nullptr;
    if (window) SendMessageA(window, WM_CLOSE, 0, 0);
    PumpMessages();
    if (!fault.happened()) break;
  }
  EXPECT_TRUE(opened);
  PainterDriver painter(PainterRoot::Workspace);
  painter.tree().Select("sales/orders.kwl");
  EXPECT_THAT(painter.list().Rows(), ElementsAre("m_orders", "w_invoice", "w_orders"));
}

INSTANTIATE_TEST_SUITE_P(HalfTheAllocations, AllocationFaultTest, testing::Values(0u, 1u));

}  // namespace
