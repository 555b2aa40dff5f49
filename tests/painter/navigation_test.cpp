#include "api/events.h"
#include "base/services.h"
#include "host/viduv90/controls.h"
#include "platform/notifications.h"
#include "resources/items/item_ids.h"
#include "tests/painter/painter_test.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;
using NavigationTest = PainterTest;

TEST_F(NavigationTest, TheListShowsWhatIsSelectedInTheTree) {
  PainterDriver painter(PainterRoot::Workspace);
  EXPECT_EQ(painter.Title(), "Library");
  EXPECT_THAT(painter.tree().Children(), ElementsAre(StartsWith("sales"), StartsWith("stock")));

  painter.tree().Select("sales/orders.kwl");

  EXPECT_THAT(painter.list().Rows(), ElementsAre("m_orders", "w_invoice", "w_orders"));
  EXPECT_THAT(painter.list().Title(), StartsWith("orders.kwl"));
}

TEST_F(NavigationTest, TheTreeFollowsTheListDownUpBackAndForward) {
  PainterDriver painter;
  EXPECT_FALSE(painter.IsEnabled(ID_FORWARD));

  painter.list().DoubleClick("archive");
  painter.list().DoubleClick("old.kwl");
  EXPECT_THAT(painter.list().Rows(), ElementsAre("w_old"));
  EXPECT_THAT(painter.tree().Selection(), ElementsAre("old.kwl"));
  EXPECT_EQ(painter.MenuText(ID_BACK), "&Back to archive");

  painter.Command(ID_BACK);
  EXPECT_THAT(painter.list().Rows(), ElementsAre("old.kwl"));
  EXPECT_THAT(painter.tree().Selection(), ElementsAre("archive"));
  EXPECT_EQ(painter.MenuText(ID_FORWARD), "&Forward to old.kwl");

  painter.Command(ID_FORWARD);
  EXPECT_THAT(painter.list().Rows(), ElementsAre("w_old"));
  EXPECT_EQ(painter.MenuText(ID_FORWARD), "&Forward");

  painter.Command(ID_UP_ONE_LEVEL);
  painter.list().ChooseBeside("&Up One Level");
  EXPECT_THAT(painter.list().Rows(), Contains("orders.kwl"));
}

// The tree scrolls down to the node that it follows the list to, but not sideways to the end of its label,
// which would cut off the start of every label above it.
TEST_F(NavigationTest, TheTreeFollowsTheListWithoutScrollingSideways) {
  PainterDriver painter(PainterRoot::Workspace);
  painter.tree().Select("stock");
  const HWND tree = painter.tree().control();
  RECT label{};
  TreeView_Expand(tree, TreeView_GetSelection(tree), TVE_EXPAND);
  const HTREEITEM shared = TreeView_GetChild(tree, TreeView_GetSelection(tree));
  ASSERT_TRUE(TreeView_GetItemRect(tree, shared, &label, TRUE));
  // Narrow enough that the label's end lies beyond the edge, wide enough to hold the label.
  RECT client{};
  GetClientRect(tree, &client);
  RECT frame{};
  GetWindowRect(tree, &frame);
  const int border = (frame.right - frame.left) - client.right;
  SetWindowPos(tree, nullptr, 0, 0, label.right - label.left / 2 + border, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER);

  const std::string library = painter.list().Rows().at(0);
  painter.list().DoubleClick(library);
  EXPECT_THAT(painter.tree().Selection(), ElementsAre(library));
  EXPECT_EQ(GetScrollPos(tree, SB_HORZ), 0);
}

TEST_F(NavigationTest, SetRootGivesTheActivePaneItsNewRoot) {
  PainterDriver painter;
  painter.list().Focus();
  ExpectDialog([](DialogDriver& dialog) {
    dialog.Select(IDC_ROOT_CHOICES, "Library");
    dialog.SetText(IDC_ROOT_PATH, TestPath("shared.kwl"));
    dialog.Click(IDOK);
  });

  painter.Command(ID_SET_ROOT);

  EXPECT_THAT(painter.list().Rows(), ElementsAre("f_total", "p_remote"));
  EXPECT_THAT(painter.list().Title(), StartsWith("shared.kwl"));
  EXPECT_THAT(painter.tree().Children(), Contains("archive"));
}

// A refresh reads again what each pane shows; it leaves the list where the user put it.
TEST_F(NavigationTest, RefreshKeepsTheListWhereTheUserPutIt) {
  PainterDriver painter(PainterRoot::Workspace);
  painter.tree().Select("sales/orders.kwl");
  painter.list().Focus();
  ExpectDialog([&](DialogDriver& dialog) {
    dialog.Select(IDC_ROOT_CHOICES, "Library");
    dialog.SetText(IDC_ROOT_PATH, TestPath("archive\\old.kwl"));
    dialog.Click(IDOK);
  });
  painter.Command(ID_SET_ROOT);
  ASSERT_THAT(painter.list().Rows(), ElementsAre("w_old"));

  for (const bool fromTree : {false, true}) {
    SCOPED_TRACE(fromTree);
    (fromTree ? painter.tree() : painter.list()).Focus();
    painter.Command(ID_REFRESH);
    EXPECT_THAT(painter.list().Rows(), ElementsAre("w_old"));
  }
  // What a command does when it has changed something.
  GetService<IUB_NotifyService>(services())->Fire(nullptr, Event::RefreshAllViews, nullptr, nullptr);
  EXPECT_THAT(painter.list().Rows(), ElementsAre("w_old"));
  EXPECT_THAT(painter.tree().Selection(), ElementsAre(StartsWith("orders.kwl")));
}

// The list shows the children of what the tree has selected, whatever took the tree there.
TEST_F(NavigationTest, TheListStaysWithTheTreeAcrossWorkspacesAndUpOneLevel) {
  PainterDriver painter(PainterRoot::Workspace);
  painter.tree().Select("sales/orders.kwl");

  host::CloseWorkspace();
  EXPECT_THAT(painter.tree().Selection(), ElementsAre("(No Workspace)"));
  EXPECT_THAT(painter.list().Title(), StartsWith("(No Workspace)"));
  host::OpenWorkspace(TestPath("shop.kww"));
  EXPECT_THAT(painter.tree().Selection(), ElementsAre(StartsWith("shop")));
  EXPECT_THAT(painter.list().Rows(), ElementsAre(StartsWith("sales"), StartsWith("stock")));

  painter.tree().Select("sales/orders.kwl");
  painter.list().Focus();
  painter.Command(ID_UP_ONE_LEVEL);
  EXPECT_THAT(painter.list().Rows(), Contains(StartsWith("orders.kwl")));
  EXPECT_THAT(painter.tree().Selection(), IsEmpty());
}

}  // namespace
