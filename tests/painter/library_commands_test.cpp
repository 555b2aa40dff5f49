#include "resources/painter/library_command_ids.h"
#include "tests/painter/painter_test.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using LibraryCommandsTest = PainterTest;

const Texts kOrders = {"m_orders.men", "m_orders.srm", "w_invoice.srw", "w_invoice.win", "w_orders.srw",
                       "w_orders.win"};

TEST_F(LibraryCommandsTest, DeleteRemovesTheEntryOnlyAfterYes) {
  PainterDriver painter(PainterRoot::Workspace);
  painter.SelectRows("sales/orders.kwl", {"w_invoice"});

  ExpectMessage("Delete library entry w_invoice?", IDCANCEL);
  painter.Command(ID_DELETE);
  EXPECT_EQ(EntryNames(TestPath("orders.kwl")), kOrders);

  ExpectMessage("Delete library entry w_invoice?", IDYES);
  painter.Command(ID_DELETE);
  EXPECT_THAT(EntryNames(TestPath("orders.kwl")),
              ElementsAre("m_orders.men", "m_orders.srm", "w_orders.srw", "w_orders.win"));
  EXPECT_THAT(painter.list().Rows(), ElementsAre("m_orders", "w_orders"));
}

TEST_F(LibraryCommandsTest, YesToAllDeletesTheRestWithoutAsking) {
  PainterDriver painter(PainterRoot::Workspace);
  painter.SelectRows("sales/orders.kwl", {"m_orders", "w_invoice", "w_orders"});

  ExpectButtonBox("Delete library entry m_orders?", "Yes to &All");
  painter.Command(ID_DELETE);

  EXPECT_THAT(EntryNames(TestPath("orders.kwl")), testing::IsEmpty());
}

TEST_F(LibraryCommandsTest, DeleteOfAFolderAsksForEachFolderAndStopsAtNo) {
  MakeFile("trash\\a.txt", "a");
  MakeFile("trash\\inner\\b.txt", "b");
  PainterDriver painter;
  painter.list().Select("trash");

  ExpectMessage("Delete directory " + TestPath("trash") + " and all of its contents?", IDYES);
  ExpectMessage("Delete directory " + TestPath("trash\\inner") + " and all of its contents?", IDNO);
  painter.Command(ID_DELETE);
  EXPECT_TRUE(std::filesystem::exists(TestPath("trash\\inner\\b.txt")));

  ExpectMessage("Delete directory " + TestPath("trash") + " and all", IDYES);
  ExpectMessage("Delete directory " + TestPath("trash\\inner") + " and all", IDYES);
  painter.Command(ID_DELETE);
  EXPECT_FALSE(std::filesystem::exists(TestPath("trash")));
}

TEST_F(LibraryCommandsTest, CopyAndMoveGoToTheChosenLibrary) {
  PainterDriver painter(PainterRoot::Workspace);
  painter.SelectRows("sales/orders.kwl", {"w_orders"});

  ExpectFileChooser({"archive\\old.kwl"});
  painter.Command(ID_COPY);
  EXPECT_THAT(EntryNames(TestPath("archive\\old.kwl")), Contains("w_orders.win"));
  EXPECT_EQ(EntryNames(TestPath("orders.kwl")), kOrders);

  painter.SelectRows("sales/orders.kwl", {"w_invoice"});
  ExpectFileChooser({"archive\\old.kwl"});
  painter.Command(ID_MOVE);
  EXPECT_THAT(EntryNames(TestPath("archive\\old.kwl")), Contains("w_invoice.srw"));
  EXPECT_THAT(EntryNames(TestPath("orders.kwl")), Not(Contains("w_invoice.win")));
}

TEST_F(LibraryCommandsTest, AMoveOntoItsOwnLibraryChangesNothing) {
  PainterDriver painter(PainterRoot::Workspace);
  painter.SelectRows("sales/orders.kwl", {"w_orders"});

  ExpectFileChooser({"orders.kwl"});
  painter.Command(ID_MOVE);

  EXPECT_EQ(EntryNames(TestPath("orders.kwl")), kOrders);
}

TEST_F(LibraryCommandsTest, CancellingTheLibraryChoiceCopiesNothing) {
  PainterDriver painter(PainterRoot::Workspace);
  painter.SelectRows("sales/orders.kwl", {"w_orders"});

  ExpectFileChooser({});
  painter.Command(ID_COPY);

  EXPECT_THAT(EntryNames(TestPath("archive\\old.kwl")), ElementsAre("w_old.srw", "w_old.win"));
}

TEST_F(LibraryCommandsTest, SearchListsTheMatchesOfTheSelectedEntries) {
  MakeLibrary("orders.kwl",
              {{"w_orders.win", "x"},
               {"w_orders.srw", "global type w_orders from window\r\nend type\r\n\r\nevent open;"
                                "Needle(1)\r\nend event\r\n"}});
  PainterDriver painter(PainterRoot::Workspace);
  painter.SelectRows("sales/orders.kwl", {"w_orders"});

  ExpectDialog([](DialogDriver& dialog) {
    dialog.SetText(IDC_SEARCH_TEXT, "needle");
    dialog.Click(IDOK);
  });
  painter.Command(ID_SEARCH);

  EXPECT_THAT(OutputLines("Search"), Contains(HasSubstr("1 Match Found On \"needle\":")));
  EXPECT_THAT(OutputLines("Search"), Contains("orders.kwl(w_orders)open.0001:  Needle(1)"));
}

}  // namespace
