#include "tests/painter/painter_test.h"

namespace {

using testing::ElementsAre;
using FileTransferTest = PainterTest;

/// The same folder under its short name, which only the file system knows to be the same.
std::string ShortPath(const std::string& name) {
  std::string path(MAX_PATH, '\0');
  path.resize(GetShortPathNameA(TestPath(name).c_str(), path.data(), MAX_PATH));
  return path;
}

TEST_F(FileTransferTest, AFileDroppedOntoTheFolderThatHoldsItStaysWithoutAQuestion) {
  MakeFile("a long folder\\notes.txt", "n");
  const std::string spelledOtherwise = ShortPath("a long folder") + "\\notes.txt";
  ASSERT_NE(lstrcmpiA(spelledOtherwise.c_str(), TestPath("a long folder\\notes.txt").c_str()), 0);
  PainterDriver painter;

  for (const DWORD keys : {DWORD(MK_LBUTTON), DWORD(MK_LBUTTON | MK_SHIFT)}) {
    EXPECT_EQ(DropFiles(painter.list().control(), {spelledOtherwise}, painter.list().PointOn("a long folder"),
                        keys),
              DWORD(DROPEFFECT_NONE));
    EXPECT_EQ(FileText("a long folder\\notes.txt"), "n");
  }
}

TEST_F(FileTransferTest, ACopyOverAFileKeepsTheSourceAndWhatLiesBesideTheTarget) {
  MakeFile("notes.txt", "new");
  MakeFile("place\\notes.txt", "old");
  MakeFile("place\\notes.txt.new", "the user's own");
  PainterDriver painter;

  ExpectMessage("notes.txt already exists. Do you want to overwrite it?", IDYES);
  EXPECT_EQ(DropFiles(painter.list().control(), {TestPath("notes.txt")}, painter.list().PointOn("place")),
            DWORD(DROPEFFECT_COPY));

  EXPECT_EQ(FileText("place\\notes.txt"), "new");
  EXPECT_EQ(FileText("notes.txt"), "new");
  EXPECT_THAT(FileNames("place"), ElementsAre("notes.txt", "notes.txt.new"));
  EXPECT_EQ(FileText("place\\notes.txt.new"), "the user's own");
}

TEST_F(FileTransferTest, AMoveOfTwoFilesWithOneDeclinedReportsNoMoveAndLeavesTheDeclinedOne) {
  MakeFile("a.txt", "new a");
  MakeFile("b.txt", "new b");
  MakeFile("place\\a.txt", "old a");
  PainterDriver painter;

  ExpectMessage("a.txt already exists. Do you want to overwrite it?", IDNO);
  EXPECT_EQ(DropFiles(painter.list().control(), {TestPath("a.txt"), TestPath("b.txt")},
                      painter.list().PointOn("place"), MK_LBUTTON | MK_SHIFT),
            DWORD(DROPEFFECT_NONE));

  EXPECT_EQ(FileText("a.txt"), "new a");
  EXPECT_EQ(FileText("place\\a.txt"), "old a");
  EXPECT_EQ(FileText("place\\b.txt"), "new b");
  EXPECT_FALSE(FileText("b.txt"));
}

TEST_F(FileTransferTest, ATreeThatWasDroppedOnWithoutEffectStillAnnouncesItsSelection) {
  MakeFile("notes.txt", "n");
  MakeFolder("place");
  MakeFile("other\\inside.txt", "i");
  PainterDriver painter;

  for (const bool onFolder : {true, false}) {
    SCOPED_TRACE(onFolder ? "menu cancelled" : "dropped beside the folders");
    painter.tree().Select("place");
    if (onFolder) ExpectMenu([](PopupMenu&) {});
    const POINT point = onFolder ? painter.tree().PointOn("place") : painter.tree().PointBeside();
    DropFiles(painter.tree().control(), {TestPath("notes.txt")}, point, MK_RBUTTON);
    painter.tree().Select("other");
    EXPECT_THAT(painter.list().Rows(), ElementsAre("inside.txt"));
  }
  EXPECT_EQ(FileText("notes.txt"), "n");
  EXPECT_FALSE(FileText("place\\notes.txt"));
}

}  // namespace
