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
