#include "base/host_string.h"
#include "base/services.h"
#include "platform/development_services.h"
#include "platform/workspace.h"
#include "tests/painter/painter_test.h"

namespace {

using testing::ElementsAre;
using testing::StartsWith;
using TargetChoiceTest = PainterTest;

std::string CurrentTargetFile(IUB_ServiceContainer* services) {
  const auto workspace = GetService<IUB_Workspace>(services);
  return FetchText(Fetch(workspace, &IUB_Workspace::GetCurrentTarget), &IUB_WorkspaceTarget::GetFileName);
}

// A target whose list holds a single library, without a ";", holds that library.
TEST_F(TargetChoiceTest, AnEntryOpensInTheOnlyTargetOfItsLibrary) {
  MakeLibrary("depot.kwl", Objects({"w_depot.win"}));
  OpenWorkspace(MakeWorkspace("depot.kww", {MakeTarget("sales.kwt", {"orders.kwl", "shared.kwl"}),
                                            MakeTarget("depot.kwt", {"depot.kwl"})}));
  PainterDriver painter;
  painter.list().DoubleClick("depot.kwl");
  painter.list().DoubleClick("w_depot");

  const std::vector<ShownSource> shown = ShownSources();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_THAT(shown[0].name, StartsWith("w_depot"));
  EXPECT_EQ(CurrentTargetFile(services()), TestPath("depot.kwt"));
}

std::string CurrentLibrary(IUB_Environment& environment) {
  std::array<char, MAX_PATH> library{};
  dev_GetCurrentLibrary(&environment, library.data());
  return library.data();
}

// Both targets list shared.kwl; the tree shows it under one of them, and nobody is asked which.
TEST_F(TargetChoiceTest, AnEntryOpensInTheTargetThatThePaneShowsItUnder) {
  IUB_Environment& sales = TargetEnvironment("sales.kwt");
  for (const auto& [inTree, underSales] :
       {std::pair{false, true}, {false, false}, {true, true}, {true, false}}) {
    SCOPED_TRACE(std::string(inTree ? "tree" : "list") + (underSales ? ", under sales" : ", under stock"));
    dev_SetCurrentLibrary(&sales, TestPath("orders.kwl").c_str());
    PainterDriver painter(PainterRoot::Workspace);
    const std::string library = underSales ? "sales/shared.kwl" : "stock/shared.kwl";
    if (inTree) {
      painter.tree().DoubleClick(library + "/f_total");
    } else {
      painter.tree().Select(library);
      painter.list().DoubleClick("f_total");
    }

    const std::vector<ShownSource> shown = ShownSources();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_THAT(shown[0].name, StartsWith("f_total"));
    EXPECT_EQ(CurrentLibrary(sales), TestPath(underSales ? "shared.kwl" : "orders.kwl"));
    SendMessageA(shown[0].window, WM_CLOSE, 0, 0);
  }
}

// Both targets list shared.kwl, which holds the application object of "stock" alone.
TEST_F(TargetChoiceTest, AnApplicationObjectOpensOnlyInTheTargetThatRunsIt) {
  PutEntries(TestPath("shared.kwl"), Objects({"stock.apl"}));
  for (const bool inTree : {true, false}) {
    SCOPED_TRACE(inTree ? "tree" : "list");
    PainterDriver painter(PainterRoot::Workspace);
    ExpectMessage("stock is not the application object of the current target.");
    if (inTree) {
      painter.tree().DoubleClick("sales/shared.kwl/stock");
    } else {
      painter.tree().Select("sales/shared.kwl");
      painter.list().DoubleClick("stock");
    }
    EXPECT_THAT(ShownSources(), testing::IsEmpty());
  }
  PainterDriver painter(PainterRoot::Workspace);
  painter.tree().DoubleClick("stock/shared.kwl/stock");
  EXPECT_EQ(ShownSources().size(), 1u);
}

}  // namespace
