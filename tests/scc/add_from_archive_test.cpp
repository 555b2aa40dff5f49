#include "api/painter_state.h"
#include "tests/scc/scc_test.h"

namespace {

class AddFromArchive : public SccTest {
 protected:
  static std::string SourceOf(const std::string& name, const std::string& ancestor) {
    return Format("global type %s from %s\r\nend type\r\n", name, ancestor);
  }

  void Archive(const std::string& name, const std::string& ancestor = "window") {
    scc_.Colleague("bob").Add(name + ".srw",
                              "$KWExportHeader$" + name + ".srw\r\n" + SourceOf(name, ancestor));
  }

  /// The user takes the first library and picks the files.
  bool Pick(const std::vector<std::string>& files) {
    host::SetProviderOptions({.pickedFiles = files});
    painter_.environment = &TargetEnvironment("app.kwt");
    painter_.pool = pool();
    session()->painterState = &painter_;
    ExpectDialog([](DialogDriver& dialog) { dialog.Click(IDOK); });
    return Scc_GetFileWithPrompt(session());
  }

  PainterStateBlock painter_{};
};

TEST_F(AddFromArchive, ImportsThePickedFilesInAnyOrderAndLearnsTheirStatus) {
  Archive("w_child", "w_base");
  Archive("w_base");
  Open();
  EXPECT_TRUE(Pick({"$\\project\\w_child.srw", "w_base.srw"}));
  EXPECT_THAT(EntryNames("app.kwl"), ElementsAre("w_base.srw", "w_base.win", "w_child.srw", "w_child.win"));
  EXPECT_EQ(Cached("w_child.srw"), "1");
  EXPECT_FALSE(FileText("w_child.srw"));
  EXPECT_EQ(host::TakeProviderJournal("SccAddFromScc").size(), 2u) << "the provider gets its names back";
}

TEST_F(AddFromArchive, AsksBeforeItOverwritesAnEntry) {
  for (const char* name : {"w_kept", "w_replaced", "w_cancelled", "w_never"}) Archive(name);
  PutEntries("app.kwl", {{"w_kept.srw", "mine"}, {"w_replaced.srw", "mine"}, {"w_cancelled.srw", "mine"}});
  Open();
  ExpectMessage("w_kept.srw already exists !", IDNO);
  ExpectMessage("w_replaced.srw already exists !", IDYES);
  ExpectMessage("w_cancelled.srw already exists !", IDCANCEL);
  EXPECT_TRUE(Pick({"w_kept.srw", "w_replaced.srw", "w_cancelled.srw", "w_never.srw"}));
  EXPECT_EQ(EntryText("app.kwl", "w_kept.srw"), "mine");
  EXPECT_EQ(EntryText("app.kwl", "w_cancelled.srw"), "mine");
  EXPECT_TRUE(EntryText("app.kwl", "w_replaced.win"));
  EXPECT_FALSE(EntryText("app.kwl", "w_never.srw"));
}

TEST_F(AddFromArchive, FailsForAFileThatCannotBeFetchedAndTouchesNothingOutsideTheProject) {
  Archive("w_main");
  MakeFile("..\\w_outside.srw", "precious");
  Open();
  EXPECT_FALSE(Pick({"../w_outside.srw", "w_main.srw"}));
  EXPECT_EQ(FileText("..\\w_outside.srw"), "precious");
  EXPECT_TRUE(EntryText("app.kwl", "w_main.win"));
}

}  // namespace
