#include "resources/items/item_ids.h"
#include "tests/painter/painter_test.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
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

}  // namespace
