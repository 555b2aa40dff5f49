/*
 * Exports library entries, through the file chooser or straight to a given path, and compares the
 * files with what the library holds. Tests that go through the chooser queue its answers and the
 * message answers before the export starts. The others call the export functions directly, under
 * injected storage faults or with room shared by several entries. The last two import the exported
 * text into an emptied library, so writer and reader are checked against each other.
 */
#include <dlgs.h>

#include "base/kinds.h"
#include "base/paths.h"
#include "library/transfer/entry_export.h"
#include "library/transfer/entry_import.h"
#include "library/transfer/export_command.h"
#include "library/transfer/import_command.h"
#include "tests/library/library_test.h"

namespace {

class ExportTest : public LibraryTest {
 protected:
  // The object is named by its compiled entry, such as "r_list.rpo", while the file gets the
  // source, "r_list.srd".
  bool Export(const std::string& object) {
    return Lib_ExportEntries(state, LibraryFile(pool(), library), object);
  }
};

TEST_F(ExportTest, AsksAgainUntilAFileIsWritten) {
  PutEntries(library, {{"r_list.srd", "new"}});
  const std::string kept = MakeFile("kept.srd", "old");
  const std::string locked = MakeFile("locked.srd", "old");
  SetReadOnly(locked, true);
  // The answers are used in this order: "kept.srd" exists and is declined, "locked.srd" is
  // accepted but is read-only and fails, and "out\r.srd" is new and gets written.
  for (const std::string& file : {kept, locked, MakeFolder("out") + "\\r.srd"}) ExpectFileChooser({file});
  ExpectMessage("already exists", IDNO);
  ExpectMessage("already exists", IDYES);
  ExpectMessage("Export of library entry failed");

  EXPECT_TRUE(Export("r_list.rpo"));

  EXPECT_EQ(FileText(kept), "old");
  EXPECT_EQ(FileText(locked), "old");
  EXPECT_EQ(FileText("out\\r.srd"), "$KWExportHeader$r_list.srd\r\nnew");
  EXPECT_EQ(LastFileChooser().fileName, "r_list.srd");
  EXPECT_THAT(LastFileChooser().filter, HasSubstr("Recordpanes (*.srd)|*.srd"));
  EXPECT_EQ(state.exportFolder, TestPath("out") + "\\");
}

TEST_F(ExportTest, ProposesAtMostFortyCharactersAndHasHelp) {
  ExpectFileChooser({});
  EXPECT_FALSE(Export(std::string(45, 'w') + ".win"));
  // Of the 45 letters 40 stay, and the extension is added after the cut, so it is not lost.
  EXPECT_EQ(LastFileChooser().fileName, std::string(40, 'w') + ".srw");

  ExpectDialog([](DialogDriver& dialog) { dialog.Click(pshHelp); });
  EXPECT_FALSE(Export("w_main.win"));
  EXPECT_THAT(OutputLines(host::kRequestsTab), ElementsAre("Help topic 64"));
}

// The entries of one run share its room, and each file holds its own entry alone: a shorter source after a
// longer one, and an entry without a companion after one with it.
TEST_F(ExportTest, EachFileOfARunHoldsItsOwnEntryAlone) {
  PutEntries(library, {{"w_long.srw", std::string(5000, 'l'), "long"},
                       {"w_long.bin", std::string(2000, 'b')},
                       {"w_short.srw", "short", "brief"},
                       {"w_none.srw", ""}});
  const LibraryFile file(pool(), library);
  ExportRun run{0};
  // The long entry comes twice so that both the short and the empty source follow it. Its 2000
  // bytes of binary data need two data lines of 1996 bytes, which gives leftovers the most room to
  // show.
  for (const char* object : {"w_long.win", "w_short.win", "w_long.win", "w_none.win"}) {
    SCOPED_TRACE(object);
    const std::string path = TestPath("out.srw");
    ASSERT_EQ(Lib_ExportEntryToFile(state, file, object, path, true, &run), ExportResult::Written);
    // The expected text is made without the shared run, so anything left over from the entry
    // before makes the two differ.
    EXPECT_EQ(FileText(path), Lib_ExportEntryText(file, WithExtension(object, "srw")));
  }
}

TEST_F(ExportTest, LeavesTheOldFileOrTheWholeNewOne) {
  PutEntries(library, {{"w_main.srw", "source", "comment"}, {"w_main.bin", "data"}});
  const std::string path = MakeFile("out\\w_main.srw");
  const auto run = [&] {
    return Lib_ExportEntryToFile(state, LibraryFile(pool(), library), "w_main.win", path, true);
  };
  ASSERT_EQ(run(), ExportResult::Written);
  const std::string whole = *FileText(path);

  // A file that the disk refuses to delete stays beside the target, holding only what was being written.
  const auto story = [&](const std::optional<std::string>& old, Fault& fault) {
    // Clears what the previous fault left behind, or it would be counted against this one.
    for (const std::string& name : FileNames("out")) RemoveFile(TestPath("out\\" + name));
    if (old) MakeFile(path, *old);
    const bool isWritten = fault.During(run) == ExportResult::Written;
    EXPECT_TRUE(isWritten || fault.happened());
    // Where the disk cannot tell whether the file took its name, it is not taken for written.
    EXPECT_TRUE(FileText(path) == (isWritten ? whole : old) || (fault.blinds() && FileText(path) == whole))
        << testing::PrintToString(FileText(path)) << " for " << testing::PrintToString(old);
    // A neighbour holding the old text would mean that the old file had been moved out of its
    // place.
    for (const std::string& name : FileNames("out"))
      EXPECT_TRUE(name == "w_main.srw" || FileText("out\\" + name) != old) << name;
  };
  ForEveryStorageFault([&](Fault& fault) { story("old", fault); });
  ForEveryStorageFault([&](Fault& fault) { story(std::nullopt, fault); });
}

TEST_F(ExportTest, TheCompanionTakesTheWholeNameOfItsSource) {
  const std::string object = "q." + std::string(44, 'q');
  // Exactly 1996 bytes fill one data line. A shorter last line is filled up with zeros, which
  // would come back as data.
  const std::vector<TestEntry> entries = {{object + ".bin", std::string(1996, 'b')},
                                          {object + ".srq", "x\r\n"}};
  PutEntries(library, entries);
  const LibraryFile file(pool(), library);
  EXPECT_EQ(Lib_ExportEntryText(file, "q"), std::nullopt);

  const std::string text = Lib_ExportEntryText(file, object + ".srq").value();
  // The 2 is a check digit: the bytes of this name add up to 5490, which leaves 2 when divided by
  // 16.
  EXPECT_THAT(text, HasSubstr("\r\n02" + object + ".bin \r\n"));
  const std::string copy = MakeLibrary("copy.kwl");
  // Importing by name leaves the comment empty, as in the entries compared below; the list import
  // would store a single space.
  EXPECT_TRUE(KL_UtilImportFile(&app, nullptr, nullptr, MakeFile("q.srq", text).c_str(), copy.c_str(),
                                (object + ".srq").c_str(), ImportPass::ImportAndCompile, FALSE, TRUE));
  EXPECT_EQ(Entries(copy), entries);
}

TEST_F(ExportTest, EveryKindComesBackAsItWasInEitherEncoding) {
  for (const char* fileType : {"0", "1"}) {
    sys_ProfileSetString(&app, "library", "libraryexportfiletype", fileType);
    for (const KindInfo& kind : kKinds) {
      const std::vector<TestEntry> entries = {
          {"x.bin", std::string(1990, '\xE9') + "\r\n\x1A\xFF\x01\x02"},
          {WithExtension("x", kind.sourceExtension), Window("x"), "two\r\nlines ~ \xE4"}};
      const std::string object = WithExtension("x", kind.typeCode);
      const Texts files = {TestPath("x.txt")};
      ASSERT_EQ(Lib_ExportEntryToFile(state, LibraryFile(pool(), MakeLibrary("from.kwl", entries)), object,
                                      files[0], true),
                ExportResult::Written);

      EXPECT_TRUE(Lib_ImportFileList(state, frame(), files, MakeLibrary(library))) << object;

      // A superset is enough because kinds that compile gain a compiled entry beside source and
      // binary data.
      EXPECT_THAT(Entries(library), testing::IsSupersetOf(entries));
      EXPECT_EQ(EntryText(library, object).has_value(), kind.isCompiled) << object;

      const std::string byName = MakeLibrary("by_name.kwl");
      EXPECT_TRUE(KL_UtilImportFile(&app, nullptr, nullptr, files[0].c_str(), byName.c_str(),
                                    entries[1].name.c_str(), ImportPass::ImportAndCompile, FALSE, TRUE))
          << object;
      EXPECT_THAT(Entries(byName), testing::IsSupersetOf(entries));
    }
  }
}

}  // namespace
