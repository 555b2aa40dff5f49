#include "base/host_string.h"
#include "base/services.h"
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

}  // namespace
