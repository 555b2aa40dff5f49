#include "resources/shared_ids.h"
#include "tests/painter/painter_test.h"

namespace {

using testing::ElementsAre;
using OptionsTest = PainterTest;

void ShowColumns(const PainterDriver& painter, bool sizes, bool comments) {
  ExpectDialog([&](DialogDriver& sheet) {
    sheet.Check(IDS_OPTION_DISPLAY_SIZES, sizes);
    sheet.Check(IDS_OPTION_DISPLAY_COMMENTS, comments);
    sheet.Click(IDOK);
  });
  painter.Command(ID_OPTIONS);
}

TEST_F(OptionsTest, TheListShowsTheChosenColumnsAtOnceAndNextTime) {
  {
    PainterDriver painter(PainterRoot::Workspace);
    painter.tree().Select("sales/orders.kwl");
    ShowColumns(painter, false, false);
    EXPECT_THAT(painter.list().Columns(),
                ElementsAre("Name", "Version", "Modification Date", "Compilation Date"));
    EXPECT_THAT(painter.list().Rows(), ElementsAre("m_orders", "w_invoice", "w_orders"));
  }
  PainterDriver again(PainterRoot::Workspace);
  EXPECT_THAT(again.list().Columns(),
              ElementsAre("Name", "Version", "Modification Date", "Compilation Date"));
  ShowColumns(again, true, true);
  EXPECT_THAT(again.list().Columns(),
              ElementsAre("Name", "Version", "Modification Date", "Compilation Date", "Size", "Comment"));
}

// A column that the user has not sized shows its header and its texts whole; one that the user has sized
// keeps that width in every library and across the options.
TEST_F(OptionsTest, ColumnsFitTheirTextsUntilTheUserSizesThem) {
  PainterDriver painter(PainterRoot::Workspace);
  painter.tree().Select("sales/orders.kwl");
  const PaneDriver list = painter.list();
  const auto expectFitting = [&](int column) {
    EXPECT_GT(list.ColumnWidth(column), list.HeaderTextWidth(column)) << column;
    EXPECT_GT(list.ColumnWidth(column), list.WidestText(column)) << column;
  };
  for (int column = 0; column < std::ssize(list.Columns()); ++column) expectFitting(column);

  const int wider = list.ColumnWidth(0) + 60;
  list.DragColumnEdge(0, 60);
  ASSERT_EQ(list.ColumnWidth(0), wider);
  painter.tree().Select("stock/shared.kwl");
  EXPECT_EQ(list.ColumnWidth(0), wider);

  ShowColumns(painter, false, true);
  EXPECT_EQ(list.ColumnWidth(0), wider);
  ShowColumns(painter, true, true);
  EXPECT_EQ(list.ColumnWidth(0), wider);
  for (int column = 1; column < std::ssize(list.Columns()); ++column) expectFitting(column);
}

// A fitted header has room for its label and the sort arrow, which the header draws as wide as it is high,
// each with the header's margin on both sides.
TEST_F(OptionsTest, AFittedColumnShowsItsLabelBesideTheSortArrow) {
  PainterDriver painter(PainterRoot::Workspace);
  painter.tree().Select("sales/orders.kwl");
  ShowColumns(painter, true, true);
  const PaneDriver list = painter.list();
  const HWND header = ListView_GetHeader(list.control());
  RECT bounds{};
  ASSERT_TRUE(Header_GetItemRect(header, 0, &bounds));
  const auto margin = static_cast<int>(SendMessageA(header, HDM_GETBITMAPMARGIN, 0, 0));
  const int size = 4;
  ASSERT_EQ(list.Columns().at(size), "Size");
  list.ClickColumn(size);
  ASSERT_EQ(list.SortArrows().at(size), "^");
  EXPECT_GE(list.ColumnWidth(size), list.HeaderTextWidth(size) + 4 * margin + (bounds.bottom - bounds.top));
}

TEST_F(OptionsTest, AnEmptyListKeepsItsHeadersReadable) {
  MakeFolder("empty");
  PainterDriver painter;
  painter.list().DoubleClick("empty");
  ASSERT_TRUE(painter.list().Rows().empty());
  for (int column = 0; column < std::ssize(painter.list().Columns()); ++column)
    EXPECT_GT(painter.list().ColumnWidth(column), painter.list().HeaderTextWidth(column)) << column;
}

TEST_F(OptionsTest, ACancelledSheetChangesNothing) {
  const auto allColumns =
      ElementsAre("Name", "Version", "Modification Date", "Compilation Date", "Size", "Comment");
  {
    PainterDriver painter(PainterRoot::Workspace);
    ExpectDialog([](DialogDriver& sheet) {
      sheet.Check(IDS_OPTION_DISPLAY_SIZES, false);
      sheet.Click(IDCANCEL);
    });
    painter.Command(ID_OPTIONS);
    EXPECT_THAT(painter.list().Columns(), allColumns);
  }
  PainterDriver again(PainterRoot::Workspace);
  EXPECT_THAT(again.list().Columns(), allColumns);
}

}  // namespace
