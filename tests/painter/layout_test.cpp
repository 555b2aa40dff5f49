/*
 * Drives the painter window through its tree and list panes and checks how its layout text is
 * stored and read back. Most tests seed that text, either by closing a first painter or through
 * SetSavedLayout, then open a painter with PainterRoot::AsSaved and look at its panes. The saved
 * layout outlives a single painter, so a test must close or seed before it opens the next one.
 */
#include <commctrl.h>

#include "base/location.h"
#include "platform/vm_dialogs.h"
#include "tests/painter/painter_test.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;
using LayoutTest = PainterTest;

constexpr int kSizeColumn = 4;

// Called once per descendant window; found carries the address of the caller's vector. Returning
// TRUE keeps the enumeration going past windows of other classes.
BOOL CALLBACK AddList(HWND window, LPARAM found) {
  char name[MAX_PATH] = {};
  GetClassNameA(window, name, MAX_PATH);
  if (std::string_view(name) == kListViewClass)
    reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
  return TRUE;
}

std::vector<HWND> ListControls(HWND painter) {
  std::vector<HWND> lists;
  EnumChildWindows(painter, AddList, reinterpret_cast<LPARAM>(&lists));
  return lists;
}

TEST_F(LayoutTest, OpensAgainAsItWasClosed) {
  std::string closedWith;
  {
    PainterDriver painter(PainterRoot::Workspace);
    painter.tree().Select("sales/orders.kwl");
    // Sorting by this column gives w_orders, w_invoice, m_orders, while an unsorted list starts
    // with m_orders, so the row order after reopening shows whether the sort was restored.
    painter.list().ClickColumn(kSizeColumn);
    painter.list().Select("w_invoice");
    ListView_SetColumnWidth(painter.list().control(), kSizeColumn, 77);
    ASSERT_THAT(painter.list().Rows(), ElementsAre("w_orders", "w_invoice", "m_orders"));
    painter.Close();
    closedWith = SavedLayout();
  }

  PainterDriver again(PainterRoot::AsSaved);
  EXPECT_THAT(again.tree().Selection(), ElementsAre(StartsWith("orders.kwl")));
  EXPECT_THAT(again.list().Rows(), ElementsAre("w_orders", "w_invoice", "m_orders"));
  EXPECT_THAT(again.list().Selection(), ElementsAre("w_invoice"));
  EXPECT_EQ(ListView_GetColumnWidth(again.list().control(), kSizeColumn), 77);
  again.Close();
  // Closing the reopened painter must write the identical text, so a round trip neither loses nor
  // adds anything.
  EXPECT_EQ(SavedLayout(), closedWith);
}

TEST_F(LayoutTest, ADamagedLayoutGivesTheBuiltInOne) {
  const std::string damaged[] = {"", "KWTV{", "nothing like a layout",
                                 "KWTV{0 _KL_TVBV_{1 [file://?type=Comp", "KWTV{0 _KL_NOSUCH_{1 []}64 }"};
  for (const std::string& layout : damaged) {
    SCOPED_TRACE(layout);
    SetSavedLayout(layout);
    PainterDriver painter(PainterRoot::AsSaved);
    EXPECT_EQ(painter.tree().Title(), "My Computer");
    EXPECT_EQ(painter.list().Title(), "My Computer");
  }
}

// Each cut of a good layout opens a painter with whatever it still holds.
TEST_F(LayoutTest, EveryCutOfALayoutOpens) {
  std::string layout;
  {
    PainterDriver painter(PainterRoot::Workspace);
    painter.tree().Select("sales/orders.kwl");
    painter.list().Select("w_orders");
    painter.Close();
    layout = SavedLayout();
  }
  // Steps of five keep the number of painters down; a text of 12 characters would be cut to 0, 5
  // and 10. The whole text is never tried here.
  for (std::size_t length = 0; length < layout.size(); length += 5) {
    SCOPED_TRACE(layout.substr(0, length));
    SetSavedLayout(layout.substr(0, length));
    PainterDriver painter(PainterRoot::AsSaved);
    EXPECT_THAT(painter.tree().Title(), Not(IsEmpty()));
  }
}

TEST_F(LayoutTest, ALocationMayHoldABracket) {
  // The layout text puts locations between square brackets, so a bracket within a name could be
  // mistaken for the end of the location.
  MakeLibrary("odd]name\\[odd].kwl", Objects({"w_odd.win"}));
  {
    PainterDriver painter;
    painter.tree().Select("odd]name/[odd].kwl");
    painter.list().ClickColumn(kSizeColumn);
    painter.Close();
  }
  PainterDriver again(PainterRoot::AsSaved);
  EXPECT_THAT(again.tree().Selection(), ElementsAre("[odd].kwl"));
  EXPECT_THAT(again.list().Title(), StartsWith("[odd].kwl"));
  EXPECT_THAT(again.list().Rows(), ElementsAre("w_odd"));
}

TEST_F(LayoutTest, WhenTheListThatFollowsTheTreeClosesAnotherListFollowsIt) {
  const std::string workspace = Location(kFileService, "open.kww").Url();
  // One tree and two lists, all starting at the workspace.
  SetSavedLayout(Format("KWTV{0 _KL_TVBV_{1 [%s][]}30 _KL_LVBV_{1 [%s][]}30 _KL_LVBV_{1 [%s][]}40 }",
                        workspace, workspace, workspace));
  PainterDriver painter(PainterRoot::AsSaved);
  std::vector<HWND> lists = ListControls(painter.window());
  ASSERT_EQ(lists.size(), 2u);
  painter.tree().Select("sales/orders.kwl");
  // The projection is false for the list with three rows, and false sorts before true, so lists[0]
  // becomes the one that followed the tree to orders.kwl.
  std::ranges::sort(lists, {}, [](HWND list) { return PaneDriver(list).Rows().size() != 3; });
  ASSERT_THAT(PaneDriver(lists[0]).Rows(), ElementsAre("m_orders", "w_invoice", "w_orders"));

  // The list's window lies in its pane's, which lies in the layout's frame for it.
  SendMessageA(GetParent(GetParent(lists[0])), WM_CLOSE, 0, 0);
  PumpMessages();
  ASSERT_THAT(ListControls(painter.window()), ElementsAre(lists[1]));
  painter.tree().Select("sales/shared.kwl");
  EXPECT_THAT(painter.list().Rows(), ElementsAre("f_total", "p_remote"));
}

TEST_F(LayoutTest, ASinglePaneShowsTheWorkspaceAndSavesNoLayout) {
  // A marker that is no layout: any save by the painter would replace it.
  SetSavedLayout("saved before");
  {
    PainterDriver painter(PainterRoot::AsSaved, kSinglePaneMode);
    EXPECT_THAT(painter.tree().Children(), ElementsAre(StartsWith("sales"), StartsWith("stock")));
    EXPECT_THROW(painter.list(), std::runtime_error);
    painter.Command(ID_VIEW_LIST);
    EXPECT_THROW(painter.list(), std::runtime_error);
  }
  // Read after the driver's scope has ended, so that a save during its teardown would be noticed
  // too.
  EXPECT_EQ(SavedLayout(), "saved before");
}

}  // namespace
