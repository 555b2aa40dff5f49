/*
 * Works the sample workspace through the tree's menus and the painter's selection, then checks the
 * requests and errors in the output tabs and the text of the project files on disk. The fixture
 * makes and opens the workspace before a test's body runs, so the painter is created after it.
 * File checks follow the command directly or after `PumpMessages`.
 */
#include "base/text.h"
#include "tests/support/environment_test.h"
#include "tests/support/frame.h"
#include "tests/support/painter_driver.h"
#include "tests/support/sample_workspace.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

std::vector<std::string> Requests() { return OutputLines(host::kRequestsTab); }

/// A target's node in a tree that shows the workspace.
std::string Target(const std::string& name) { return name + " (" + TestPath("harbor\\" + name) + ")"; }

class WorkspaceCommandsTest : public EnvironmentTest {
 protected:
  WorkspaceCommandsTest() { OpenWorkspace(workspace_); }

  // Initialized before the constructor's body runs, which is why `OpenWorkspace` can already use
  // it there.
  const std::string workspace_ = MakeSampleWorkspace();
};

// What a user does to the sample from the items' menus, and what reaches the environment and the files.
TEST_F(WorkspaceCommandsTest, BuildsRunsAndDeploysTheSampleFromItsMenus) {
  PainterDriver painter(PainterRoot::Workspace);
  const PaneDriver tree = painter.tree();
  tree.Choose(Target("orders"), "&Incremental Build");
  tree.Choose(Target("orders"), "&Full Build");
  tree.Choose(Target("warehouse"), "R&un");
  tree.Choose(Target("warehouse"), "&Debug");
  tree.Choose("", "De&ploy");
  // One Deploy on the root gives three requests, one for each target. `ElementsAre` fixes order
  // and number, so an extra request fails too.
  EXPECT_THAT(Requests(), ElementsAre("Incremental build of orders", "Full build of orders", "Run warehouse",
                                      "Debug warehouse", "Deploy orders", "Deploy warehouse", "Deploy site"));
  EXPECT_THAT(OutputLines(host::kErrorsTab), testing::IsEmpty());

  painter.SelectRows(Target("orders") + "/orders.kwl", {"r_open_orders", "w_orders", "m_orders"});
  painter.Command(ID_RUN_PREVIEW);
  const Texts requests = Requests();
  // The tab still holds the seven earlier lines, hence the last two. If the selected m_orders had
  // run as well, the pair would be w_orders and m_orders.
  EXPECT_THAT(Texts(requests.end() - 2, requests.end()), ElementsAre("Run r_open_orders", "Run w_orders"));
}

TEST_F(WorkspaceCommandsTest, RemoveTargetAndRemoveLibraryChangeTheirFilesAndNothingElse) {
  // Read before the painter exists, to compare with the text after each command.
  const std::string warehouse = *FileText("harbor\\warehouse\\warehouse.kwt");
  const std::string foundation = *FileText("harbor\\shared\\foundation.kwl");
  PainterDriver painter(PainterRoot::Workspace);
  painter.tree().Choose(Target("warehouse"), "Remove &Target");
  PumpMessages();
  EXPECT_THAT(*FileText("harbor\\harbor.kww"), Not(HasSubstr("warehouse.kwt")));
  EXPECT_EQ(FileText("harbor\\warehouse\\warehouse.kwt"), warehouse);

  // Set up first, because the question comes while `Choose` is still running.
  ExpectMessage("Remove library", IDYES);
  painter.tree().Choose(Target("orders") + "/foundation.kwl", "R&emove Library");
  EXPECT_THAT(*FileText("harbor\\orders\\orders.kwt"), Not(HasSubstr("foundation.kwl")));
  EXPECT_EQ(FileText("harbor\\shared\\foundation.kwl"), foundation);

  // Closing must not write to the removed target's file either.
  painter.tree().Choose("", "&Close");
  PumpMessages();
  EXPECT_EQ(FileText("harbor\\warehouse\\warehouse.kwt"), warehouse);
  EXPECT_TRUE(FileText(workspace_));
}

}  // namespace
