#include "base/dialog_object.h"
#include "host/vizi90/runtime.h"
#include "library/dialogs/destination_dialogs.h"
#include "library/object_names.h"
#include "library/transfer/entry_compile.h"
#include "library/transfer/entry_import.h"
#include "library/transfer/import_command.h"
#include "tests/library/library_test.h"

namespace {

class ImportTest : public LibraryTest {
 protected:
  bool Import(const Texts& files) { return Lib_ImportFileList(state, frame(), files, library); }

  bool ImportAs(const std::string& file, const char* name, HWND owner = nullptr, bool deleteFile = false) {
    return KL_UtilImportFile(&app, nullptr, owner, file.c_str(), library.c_str(), name,
                             ImportPass::ImportAndCompile, deleteFile, TRUE);
  }
};

TEST_F(ImportTest, TheTwoReadersDifferInHeaderAndComment) {
  const std::string bare = MakeFile("bare.txt", "select 1");
  ExpectMessage("missing export header", IDYES);

  EXPECT_TRUE(Import({bare, MakeExportFile("q_a.srq", "select 2")}));
  EXPECT_TRUE(ImportAs(bare, "q_b.srq", nullptr, true));

  EXPECT_THAT(Entries(library),
              ElementsAre(TestEntry{"q_a.srq", "select 2", " "}, TestEntry{"q_b.srq", "select 1"}));
  EXPECT_FALSE(PathExists(bare));
}

// The text of one file takes the room of the last, whatever their lengths.
TEST_F(ImportTest, EachFileOfABatchGivesItsEntryItsOwnSource) {
  const std::vector<TestEntry> imported = {{"q_a.srq", std::string(3000, 'a'), " "},
                                           {"q_b.srq", "b", " "},
                                           {"q_c.srq", std::string(40, 'c'), " "}};
  Texts files;
  for (const TestEntry& entry : imported) files.push_back(MakeExportFile(entry.name, entry.bytes));

  EXPECT_TRUE(Import(files));
  EXPECT_EQ(Entries(library), imported);
}

TEST_F(ImportTest, ARefusedFileChangesNothingAndStopsTheRest) {
  PutEntries(library, {{"w_main.bin", "data"}, {"w_main.srw", "source"}, {"w_main.win", "object"}});
  const auto before = Entries(library);
  app.runtime->OpenInPainter(library, "w_open.win");
  const struct {
    std::string file, message;
    int button;
  } cases[] = {
      {"", "Import failed", IDNO},
      {"$KWExportHeader$", "Import failed", IDNO},
      {"$KWExportHeader$w_main\r\nx", "Import failed", IDNO},
      {"$KWExportHeader$w_main.win\r\nx", "Import failed", IDNO},
      {"$KWExportHeader$w_main.bin\r\nx", "Import failed", IDNO},
      {"$KWExportHeader$w_main.srz\r\nx", "Import failed", IDNO},
      {"$KWExportHeader$w_main.srw\r\nx\r\nStart of Kestrelworks Binary Data Section : Do NOT "
       "Edit\r\n00w\r\n20",
       "Import failed", IDNO},
      {"$KWExportHeader$..\\w%s.srw\r\nx", "'..\\w%s' is an invalid name.", IDOK},
      {"$KWExportHeader$" + std::string(5000, 'w') + ".srw", "invalid name", IDOK},
      {"$KWExportHeader$w_open.srw\r\nx", "opened by another painter", IDNO},
  };
  for (const auto& [file, message, button] : cases) {
    SCOPED_TRACE(file.substr(0, 40));
    ExpectMessage(message, button);
    EXPECT_FALSE(Import({MakeFile("bad.srw", file), MakeExportFile("q_next.srq", "x")}));
    EXPECT_EQ(Entries(library), before);
  }
}

TEST_F(ImportTest, ReportsAFailureOnlyWhenItHasAnOwner) {
  EXPECT_FALSE(ImportAs(TestPath("missing.srw"), "w_a.srw"));
  ExpectMessage("Import file name could not be found");
  EXPECT_FALSE(ImportAs(TestPath("missing.srw"), "w_a.srw", frame()));
}

// Where the library takes nothing back, or cannot tell what it took, the user is told that source and binary
// data may not belong together, and importing again finishes it. A file handed over to be deleted stays until
// its entry is in.
TEST_F(ImportTest, StoresSourceAndCompanionTogetherOrSaysThatTheImportStoppedHalfway) {
  const std::vector<TestEntry> imported = {{"q.bin", std::string(1996, 'n')}, {"q.srq", "new\r\n", "new"}};
  const std::string exportText =
      FormatExportFile({"q.srq", "new", "new\r\n", BinaryCompanion{"q.bin", imported[0].bytes}});
  AnswerEveryMessage(IDNO);

  for (const auto& old : {std::vector<TestEntry>{}, {{"q.bin", "old"}, {"q.srq", "old", "old"}}})
    for (const bool byName : {true, false}) {
      const auto story = [&](Fault& fault) {
        const std::string file = MakeFile("q.srq", exportText);
        const auto import = [&] { return byName ? ImportAs(file, "q.srq", frame(), true) : Import({file}); };
        MakeLibrary(library, old);
        const bool isDone = fault.During(import);
        const std::vector<TestEntry> entries = Entries(library);
        EXPECT_TRUE(PathExists(file) || entries == imported) << testing::PrintToString(entries);
        const std::vector<ShownMessage> messages = TakeMessages();
        const bool isToldUnfinished = std::ranges::any_of(messages, [](const ShownMessage& message) {
          return message.text.starts_with("The import of q.srq into " + TestPath("app.kwl") +
                                          " stopped halfway");
        });
        EXPECT_TRUE(entries == (isDone ? imported : old) || isToldUnfinished)
            << testing::PrintToString(entries);
        EXPECT_EQ(messages.empty(), isDone);
        if (isDone || (!fault.persists() && !isToldUnfinished)) return;
        EXPECT_TRUE(import());
        EXPECT_EQ(Entries(library), imported);
      };
      ForEveryStorageFault(story);
      host::host_SetLibraryBlindable(true);
      ForEveryFault(CallKind::Library, {FaultMode::CannotTell}, story);
      host::host_SetLibraryBlindable(false);
    }
}

// The files of a batch share one opening of the library. Each goes in whole or not at all, one that fails
// leaves the others as they would be alone, and the user's answer decides whether the rest follow it.
TEST_F(ImportTest, AFailingFileOfABatchLeavesTheOthersAsTheUserAnswers) {
  const std::vector<TestEntry> old = {{"q_b.bin", "old"}, {"q_b.srq", "old", "old"}};
  const std::vector<std::vector<TestEntry>> imported = {
      {{"q_a.srq", "a\r\n", "a"}},
      {{"q_b.bin", std::string(1996, 'n')}, {"q_b.srq", "b\r\n", "b"}},
      {{"q_c.srq", "c\r\n", "c"}},
  };
  Texts files;
  for (const auto& entries : imported) {
    const TestEntry& source = entries.back();
    const auto binary =
        entries.size() > 1 ? std::optional(BinaryCompanion{"", entries[0].bytes}) : std::nullopt;
    files.push_back(
        MakeFile(source.name, FormatExportFile({source.name, source.comment, source.bytes, binary})));
  }
  // The library after the import of every file but the one that failed, and, when the user stops there, of
  // none after it.
  const auto expected = [&](std::size_t failed, bool goesOn) {
    std::map<std::string, TestEntry> byName;
    for (const TestEntry& entry : old) byName[entry.name] = entry;
    for (std::size_t i = 0; i < imported.size(); ++i)
      if (i < failed || (i > failed && goesOn))
        for (const TestEntry& entry : imported[i]) byName[entry.name] = entry;
    std::vector<TestEntry> entries;
    for (auto& [name, entry] : byName) entries.push_back(entry);
    return entries;
  };

  // From a call that fails for good, no later file goes in either, whatever the user answers; once the fault
  // has gone, importing the files again brings every one in.
  for (const int answer : {IDYES, IDNO})
    ForEveryStorageFault([&](Fault& fault) {
      AnswerEveryMessage(answer);
      MakeLibrary(library, old);
      fault.During([&] { return Import(files); });
      const auto entries = Entries(library);
      const auto messages = TakeMessages();
      const bool goesOn = answer == IDYES && !fault.persists();
      std::size_t failed = 0;
      while (failed < imported.size() && entries != expected(failed, goesOn)) ++failed;
      const bool isToldUnfinished = std::ranges::any_of(messages, [](const ShownMessage& message) {
        return message.text.find("stopped halfway") != std::string::npos;
      });
      // With none failed, every file is in.
      EXPECT_TRUE(entries == expected(failed, goesOn) || isToldUnfinished) << "answered " << answer;
      if (!fault.persists()) {
        EXPECT_EQ(messages.size(), failed < imported.size() ? 1u : 0u) << "answered " << answer;
        return;
      }
      EXPECT_TRUE(messages.empty() == (failed == imported.size()) || isToldUnfinished || !CouldTell(fault))
          << "answered " << answer;
      AnswerEveryMessage(IDYES);
      Import(files);
      EXPECT_EQ(Entries(library), expected(imported.size(), true));
      EXPECT_THAT(TakeMessages(), IsEmpty());
    });
}

// A cut inside the source or the end lines cannot be told from a shorter file; one from the first letter of
// the marker on can.
TEST_F(ImportTest, AFileCutInsideItsBinarySectionChangesNothing) {
  const std::vector<TestEntry> old = {{"q.bin", "old"}, {"q.srq", "old", "old"}};
  const std::vector<TestEntry> imported = {{"q.bin", std::string(1996, 'n')}, {"q.srq", "new\r\n", "new"}};
  const std::string whole =
      FormatExportFile({"q.srq", "new", "new\r\n", BinaryCompanion{"q.bin", imported[0].bytes}});
  const std::string marker = "Start of Kestrelworks Binary Data Section : Do NOT Edit";
  const std::size_t sectionStart = whole.find(marker) + 1;
  const std::size_t endLine = whole.rfind("\r\n1") + 2;
  AnswerEveryMessage(IDOK);

  for (std::size_t length = 0; length <= whole.size(); ++length) {
    MakeLibrary(library, old);
    const bool isDone = ImportAs(MakeFile("cut.srq", whole.substr(0, length)), "q.srq", frame());
    const auto messages = TakeMessages();
    const bool isDamaged = length >= sectionStart && length <= endLine;
    ASSERT_EQ(isDone, !isDamaged) << length;
    if (isDamaged) {
      ASSERT_EQ(Entries(library), old) << length;
      ASSERT_EQ(messages.size(), 1u);
      ASSERT_THAT(messages[0].text, HasSubstr("Import file name could not be found"));
    } else if (length > endLine) {
      ASSERT_EQ(Entries(library), imported) << length;
    }
  }
}

TEST_F(ImportTest, AFailedCompileKeepsTheWorkingObject) {
  ASSERT_TRUE(Import({MakeExportFile("w_a.srw", Window("w_a"))}));
  const auto compiled = EntryText(library, "w_a.win");

  EXPECT_FALSE(Import({MakeExportFile("w_a.srw", Window("w_a", "w_unknown")), MakeExportFile("q.srq", "x")}));
  EXPECT_EQ(KL_Regen(&app, library.c_str(), "w_a.win"), E_FAIL);

  EXPECT_EQ(EntryText(library, "w_a.win"), compiled);
  EXPECT_FALSE(KL_EntryExists(&state, library.c_str(), "q.srq"));
  EXPECT_THAT(OutputLines(host::kErrorsTab), Contains(HasSubstr("w_unknown")));
}

TEST_F(ImportTest, AFailedCompileUnderAFailingCallKeepsTheWorkingObjectOrSaysWhereItIs) {
  const std::string file = MakeExportFile("w_a.srw", Window("w_a", "w_unknown"));
  const std::string kept = "A copy of it is in the library ";
  AnswerEveryMessage(IDNO);

  ForEveryStorageFault([&](Fault& fault) {
    MakeLibrary(library, {{"w_a.srw", Window("w_a")}, {"w_a.win", "compiled"}});
    EXPECT_FALSE(fault.During([&] { return Import({file}); }));

    const auto messages = TakeMessages();
    const auto told = std::ranges::find_if(
        messages, [&](const ShownMessage& message) { return message.text.find(kept) != std::string::npos; });
    const auto isLostTold = std::ranges::any_of(messages, [](const ShownMessage& message) {
      return message.text.find("could not be put back") != std::string::npos;
    });
    if (told != messages.end()) {
      const std::size_t at = told->text.find(kept) + kept.size();
      const std::string copy = told->text.substr(at, told->text.size() - at - 1);
      EXPECT_EQ(EntryText(copy, "w_a.win"), "compiled") << told->text;
    } else if (!isLostTold || !fault.persists()) {
      EXPECT_EQ(EntryText(library, "w_a.win"), "compiled")
          << testing::PrintToString(messages.empty() ? "" : messages.back().text);
    }
  });
}

TEST_F(ImportTest, RegeneratesByEitherNameOfAnObject) {
  for (const char* name : {"w_a", "w_a.xyz"}) EXPECT_EQ(KL_Regen(&app, library.c_str(), name), E_FAIL);
  EXPECT_THAT(host::OutputTabs(), IsEmpty());

  for (const char* name : {"s_a.srs", "s_a.str"}) {
    MakeLibrary(library, {{"s_a.srs", Window("s_a", "structure")}});
    EXPECT_EQ(KL_Regen(&app, library.c_str(), name), S_OK);
    EXPECT_THAT(EntryNames(library), ElementsAre("s_a.srs", "s_a.str"));
  }
  EXPECT_THAT(OutputLines("Regenerate"), Contains("Regenerating Object s_a"));
}

TEST_F(ImportTest, GoesToTheLibraryThatTheUserPicks) {
  const std::string second = TestPath("second.kwl");
  state.environment = &OpenTarget({library, second});
  const auto pickSecond = [&](DialogDriver& dialog) {
    EXPECT_THAT(dialog.Lines(IDC_LIST), ElementsAre(library, second));
    dialog.Select(IDC_LIST, second);
    dialog.Click(IDOK);
  };
  for (const char* name : {"q_a.srq", "q_b.srq"}) MakeExportFile(name, "x");
  std::string selection = TestPath("in") + std::string("\0q_a.srq\0q_b.srq\0", 17);
  state.ImportFileNames = selection.data();

  ExpectDialog(pickSecond);
  EXPECT_EQ(ObjDlg_Run(&state, frame(), IDD_IMPORT_LIBRARY, KL_DlgImpBoxProc2), IDOK);
  EXPECT_THAT(EntryNames(second), ElementsAre("q_a.srq", "q_b.srq"));

  ExpectDialog(pickSecond);
  EXPECT_EQ(TextOf(PoolPtr<char>(KL_UtilGetImportLib(&state), {state.pool}).get()), second);
  ExpectDialog([](DialogDriver& dialog) { dialog.Click(IDCANCEL); });
  EXPECT_EQ(KL_UtilGetImportLib(&state), nullptr);
}

TEST_F(ImportTest, KnowsWhichNamesAreValid) {
  const std::string forty(40, 'x');
  for (std::string name : Texts{"_x", "x#1", "x$", "x%", "x-y", "x@1", "x\xE4", forty})
    EXPECT_TRUE(KL_ValidateObjectName(&app, name.data(), TRUE)) << name;
  for (std::string name : Texts{"", " ", "1x", "x.y", "x y", "x@1", "ULONG", "any", "While", forty + " "})
    EXPECT_FALSE(KL_ValidateObjectName(&app, name.data(), FALSE)) << name;
  EXPECT_FALSE(Lib_ValidateNameAscii(app, "x\xE4", false));
  EXPECT_TRUE(Lib_ValidateNameAscii(app, "w_a@1", true));

  char padded[] = "  w_a ";
  EXPECT_TRUE(KL_ValidateObjectName(&app, padded, FALSE));
  EXPECT_STREQ(padded, "w_a");
}

using DoubleByteNames = ImportTest;

/// Under code page 932 the second byte of "\x83\x40" is an "@".
TEST_F(DoubleByteNames, TakeTheCharactersOfTheCodePageWhole) {
  ASSERT_EQ(GetACP(), 932u);
  const std::string name = "w_\x83\x40";
  EXPECT_TRUE(IsValidObjectName(app, name, false));
  EXPECT_TRUE(IsValidObjectName(app, "\x83\x40", false));
  EXPECT_FALSE(Lib_ValidateNameAscii(app, name, true));
}

}  // namespace

namespace {

// What was held open for a store that failed is let go, so that the library may be replaced meanwhile, and
// the next file goes into the one that then stands at the path.
TEST_F(ImportTest, AfterAStoreThatFailedTheNextFileOpensItsLibraryAnew) {
  const std::string refused = MakeFile("q_a.srq", FormatExportFile({"q_a.srq", "a", "a\r\n"}));
  const std::string taken = MakeFile("q_b.srq", FormatExportFile({"q_b.srq", "b", "b\r\n"}));
  const std::string tooLong = std::string(sizeof(LibEntryInfo::name), 'q') + ".srq";
  HeldLibrary held(app.pool, LibraryAccess::Write);
  EXPECT_EQ(RunImportPass(app, nullptr, nullptr, {refused.c_str(), library.c_str(), tooLong.c_str()},
                          ImportPass::ImportAndDeclare, &held),
            ImportOutcome::NotStored);

  ASSERT_TRUE(DeleteFileA(library.c_str()));
  MakeLibrary(library, {{"q_x.srq", "x"}});
  EXPECT_NE(RunImportPass(app, nullptr, nullptr, {taken.c_str(), library.c_str(), "q_b.srq"},
                          ImportPass::ImportAndDeclare, &held),
            ImportOutcome::NotStored);
  held.Release();
  EXPECT_THAT(EntryNames(library), ElementsAre("q_b.srq", "q_x.srq"));
}

}  // namespace
