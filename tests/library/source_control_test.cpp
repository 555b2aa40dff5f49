#include <thread>

#include "base/host_string.h"
#include "base/scc_access.h"
#include "library/checkout_guard.h"
#include "library/dialogs/report_viewer.h"
#include "library/file_records.h"
#include "library/output_pane.h"
#include "library/pages/entry_page.h"
#include "library/source_control_log.h"
#include "library/transfer/import_and_compile.h"
#include "library/transfer/import_command.h"
#include "platform/vm_library.h"
#include "tests/library/library_test.h"
#include "tests/support/source_control.h"

namespace {

class ControlledTest : public EnvironmentTest {
 protected:
  void Connect(int logLevel = 1) {
    SetSccProfile("sccloglevel", logLevel);
    sourceControl = scc.Connect(MakeWorkspace("test.kww", {MakeTarget("app.kwt", {library})}));
    app = &TargetEnvironment("app.kwt");
    state.environment = app;
    state.pool = app->pool;
    scc.TakeLog();
  }

  void ConnectWithEntriesOfEveryStatus() {
    for (const char* name : {"q_free.srq", "q_mine.srq", "q_bobs.srq", "r_free.srd"})
      scc.Colleague("bob").Add(name);
    scc.Colleague("bob").CheckOut("q_bobs.srq");
    scc.Self().CheckOut("q_mine.srq");
    Connect();
  }

  SccFileRecord& AddWindow(SccFileList& list, const std::string& name, const std::string& ancestor) {
    const std::string file =
        MakeFile(name + ".srw", Format("global type %s from %s\r\nend type\r\n", name, ancestor));
    return list.Add(name + ".srw", library, file, SccFileRecord::kImport);
  }

  SourceControlRig scc;
  const std::string library = TestPath("app.kwl");
  UB_InterfacePtr<ISccSourceControl> sourceControl;
  IUB_Environment* app;
  PainterStateBlock state{};
};

TEST_F(ControlledTest, TheLevelDecidesWhereALineGoes) {
  Connect(2);
  const std::size_t shownBefore = OutputLines("Source Control").size();

  for (const int level : {0, 1, 2, 3, 4}) WriteLog(LogLevel{level}, PaneAction::Write, std::to_string(level));
  WriteLog(LogLevel::Normal, PaneAction::Skip, "file");
  WriteLog(LogLevel::Normal, PaneAction::End, "\r\na\tb\r\n\r\nc\r\n");

  EXPECT_EQ(scc.TakeLog(), "0\r\n1\r\n2\r\nfile\r\n\r\na\tb\r\n\r\nc\r\n\r\n");
  const Texts shown = OutputLines("Source Control");
  EXPECT_THAT(Texts(shown.begin() + shownBefore, shown.end()), ElementsAre("1", "4", "", "a b", "c"));

  const auto pane = DefaultOutputPane(*app);
  const auto isSectionOpen = [&] { return FetchValue(pane, &IUB_OutputPane::IsSectionOpen); };
  EXPECT_FALSE(isSectionOpen());
  pane->BeginSection(UB_MakeString("Build").get(), nullptr);
  WriteLog(LogLevel::Normal, PaneAction::End, "d");
  EXPECT_TRUE(isSectionOpen());
  pane->EndSection();
}

TEST_F(ControlledTest, LinesOfTwoThreadsArriveWhole) {
  Connect();
  constexpr int kLines = 300;
  const auto write = [](char letter) {
    for (int i = 0; i < kLines; ++i) WriteLog(LogLevel::Always, PaneAction::Skip, std::string(700, letter));
  };

  std::jthread other(write, 'a');
  write('b');
  other.join();

  const std::string log = scc.TakeLog();
  for (const char letter : {'a', 'b'})
    EXPECT_EQ(std::ranges::count(Split(log, '\n'), std::string(700, letter) + '\r'), kLines);
}

TEST_F(ControlledTest, AMessageOfAnyLengthIsShownAndLogged) {
  Connect();
  const std::string name(2000, 'n');
  ExpectMessage(name, IDYES);

  EXPECT_EQ(_KL_UtilLogMsgBox(app, nullptr, nullptr, MB_YESNO, ModuleInstance(), 0, PaneAction::Skip,
                              IDS_INVALID_NAME, name.c_str()),
            IDYES);

  EXPECT_EQ(scc.TakeLog(), "'" + name + "' is an invalid name.\r\n");
  EXPECT_THAT(LogTimeStamp(), testing::MatchesRegex("\\S+   \\d\\d:\\d\\d "));
}

TEST_F(ControlledTest, TheGuardRefusesWhatIsNotCheckedOut) {
  ConnectWithEntriesOfEveryStatus();
  const struct {
    const char* object;
    bool deletes;
    const char* message;
    int answer;
    GuardDecision decision;
  } cases[] = {
      {"q_new.qry", true, nullptr, 0, GuardDecision::Allowed},
      {"q_mine.qry", true, nullptr, 0, GuardDecision::Allowed},
      {"q_bobs.qry", false, nullptr, 0, GuardDecision::Allowed},
      {"q_bobs.qry", true, "but cannot be deleted. Continue?", IDNO, GuardDecision::Stop},
      {"r_free.rpo", false, "Import failed. Entry is not checked out", IDYES, GuardDecision::SkipEntry},
  };
  for (const auto& [object, deletes, message, answer, decision] : cases) {
    if (message) ExpectMessage(message, answer);
    EXPECT_EQ(Scc_GuardEntryChange(*app, frame(), {IDS_OPERATION_IMPORT, deletes, true}, library, object),
              decision)
        << object;
  }

  ExpectMessage("is not checked out and therefore cannot be overwritten.");
  const Texts files = {MakeFile("in.srq", "$KWExportHeader$q_free.srq\r\nx")};
  EXPECT_FALSE(Lib_ImportFileList(state, frame(), files, library));
  EXPECT_THAT(EntryNames(library), IsEmpty());
}

TEST_F(ControlledTest, TheGuardTakesNoUnansweredQueryForNotControlled) {
  Connect();
  PutEntries(library, {{"q_known.srq"}, {"q_unknown.srq"}, {"q_local.srq"}});
  for (const char* name : {"q_known.srq", "q_unknown.srq"}) scc.Colleague("bob").Add(name);
  scc.Colleague("bob").CheckOut("q_known.srq");
  const auto statusOf = [&](const char* name) { return EntryStatusCode(*app, library, name); };
  {
    const SccRefreshHold refreshing(sourceControl.get());
    EXPECT_EQ(statusOf("q_known.srq"), SccStatusCode::OutByOther);
    EXPECT_EQ(statusOf("q_local.srq"), SccStatusCode::NotUsable);
  }
  FinishRefresh();

  host::SetProviderResult("SccQueryInfo", SccResult::AccessFailure, host::kEveryCall);
  for (const char* name : {"q_known.srq", "q_local.srq"})
    sourceControl->InvalidateStatus(TestPath(name).c_str());
  EXPECT_EQ(statusOf("q_known.srq"), SccStatusCode::OutByOther);
  EXPECT_EQ(statusOf("q_local.srq"), SccStatusCode::NotUsable);
  EXPECT_EQ(statusOf("q_unknown.srq"), SccStatusCode::NotCheckedOut);
  EXPECT_EQ(statusOf("q_new.srq"), SccStatusCode::NotUsable);
}

// Offline, with an entry that a colleague added since the cache was written.
TEST_F(ControlledTest, OfflineTheGuardRefusesAnEntryThatTheCacheDoesNotKnow) {
  Connect();
  PutEntries(library, {{"q_added.srq", "mine"}});
  scc.Colleague("bob").Add("q_added.srq");
  sourceControl->Terminate();
  host::SetProviderResult("SccInitialize", SccResult::InitializeFailed);
  sourceControl->Initialize();
  scc.TakeLog();
  ASSERT_EQ(RefreshStateOf(sourceControl.get()), SccRefreshState::Offline);

  EXPECT_EQ(EntryStatusCode(*app, library, "q_added.srq"), SccStatusCode::NotCheckedOut);
  ExpectMessage("is not checked out and therefore cannot be overwritten.");
  const Texts files = {MakeFile("in.srq", "$KWExportHeader$q_added.srq\r\nx")};
  EXPECT_FALSE(Lib_ImportFileList(state, frame(), files, library));
  EXPECT_EQ(EntryText(library, "q_added.srq"), "mine");
}

TEST_F(ControlledTest, TellsTheEnvironmentWhatMayNotBeChanged) {
  ConnectWithEntriesOfEveryStatus();
  constexpr int kQueryType = 1032;
  const struct {
    const char* name;
    int type, prompt, answer;
    std::tuple<BOOL, GuardCode, int> outcome;
  } cases[] = {
      {"q_mine", static_cast<int>(ObjectKind::Query), 0, 0, {FALSE, GuardCode::None, 0}},
      {"r_free", static_cast<int>(ObjectKind::Report), 0, 0, {TRUE, GuardCode::NotCheckedOut, 0}},
      {"q_free", kQueryType, -1, 0, {TRUE, GuardCode::NotCheckedOut, 0}},
      {"q_free", kQueryType, 1, IDYES, {FALSE, GuardCode::NotCheckedOut, 1}},
      {"q_free", kQueryType, 1, IDNO, {TRUE, GuardCode::NotCheckedOut, 0}},
      {"q_bobs", kQueryType, 1, IDYES, {TRUE, GuardCode::CheckedOutByOther, 1}},
      {"q_free", 9999, 1, 0, {TRUE, GuardCode::None, 1}},
  };
  for (auto [name, type, prompt, answer, outcome] : cases) {
    if (answer) ExpectMessage(Format("'%s' is", name), answer);
    GuardCode code;
    const BOOL isLocked = KL_IsEntryCheckedOut(app, frame(), library.c_str(), name, type, &code, &prompt);
    EXPECT_EQ(std::tuple(isLocked, code, prompt), outcome) << name << ' ' << type;
  }
  for (const char* name : {"..\\w.srw", "a/w.srw", "c:w.srw"}) EXPECT_FALSE(Lib_EntryFilePath(library, name));
}

TEST_F(ControlledTest, ThreePassesImportInAnyOrderAndReport) {
  Connect(2);
  SccFileList list(app->pool);
  AddWindow(list, "w_child", "w_parent");
  AddWindow(list, "w_parent", "window");
  const SccFileRecord& orphan = AddWindow(list, "w_orphan", "w_unknown");
  const SccFileRecord& missing = list.Add("w_gone.srw", library, "gone", SccFileRecord::kImport);
  list.Add("w_skipped.srw", library, std::string(50, 'p'));

  EXPECT_FALSE(Lib_ImportAndCompile(*app, nullptr, nullptr, list.get(), RebuildMode::None));

  const auto row = [](std::string path, const char* cells) {
    path.resize(path.size() < 50 ? 50 : path.size() + 3, ' ');
    return "     " + path + cells + "\r\n";
  };
  EXPECT_THAT(scc.TakeLog(),
              testing::EndsWith(
                  "         IMPORT and COMPILE Results.                   PASS 1    PASS 2    PASS 3\r\n" +
                  row(TestPath("w_child.srw"), "  OK        OK        OK") +
                  row(TestPath("w_parent.srw"), "  OK        OK        OK") +
                  row(TestPath("w_orphan.srw"), "  OK        OK      FAILED") +
                  row("gone", "FAILED      N/A       N/A") +
                  row(std::string(50, 'p'), "  N/A       N/A        N/A")));
  EXPECT_EQ(orphan.message, UINT{IDS_IMPORT_PASS_3_FAILED});
  EXPECT_EQ(missing.message, UINT{IDS_IMPORT_PASS_1_FAILED});
  EXPECT_EQ(RefreshStateOf(sourceControl.get()), SccRefreshState::Idle);
  EXPECT_FALSE(host::IsBuildInProgress());
}

TEST_F(ControlledTest, SourceControlStartsNoRefreshWhileAnImportRuns) {
  Connect();
  SccFileList list(app->pool);
  list.Add("w_gone.srw", library, "gone", SccFileRecord::kImport);
  AddWindow(list, "w_a", "window");
  std::optional<SccRefreshState> during;
  ExpectMessage("Import file name could not be found", [&] {
    during = RefreshStateOf(sourceControl.get());
    return IDOK;
  });

  Lib_ImportAndCompile(*app, nullptr, frame(), list.get(), RebuildMode::None);

  EXPECT_EQ(during, SccRefreshState::Refreshing);
  EXPECT_EQ(RefreshStateOf(sourceControl.get()), SccRefreshState::Idle);
}

TEST_F(ControlledTest, AFailureOfTheSecondPassStandsInItsOwnColumn) {
  Connect(2);
  int secondPassFailures = 0;
  ForEveryFault(CallKind::Library, [&](Fault& fault) {
    SccFileList list(app->pool);
    const SccFileRecord& record = AddWindow(list, "w_a", "window");
    const bool isDone = fault.During(
        [&] { return Lib_ImportAndCompile(*app, nullptr, nullptr, list.get(), RebuildMode::None); });
    EXPECT_EQ(isDone, record.message == 0);
    const bool isSecond = record.message == IDS_IMPORT_PASS_2_FAILED;
    EXPECT_EQ(scc.TakeLog().ends_with("  OK      FAILED      N/A\r\n"), isSecond);
    secondPassFailures += isSecond;
  });
  EXPECT_GT(secondPassFailures, 0);
}

// The first pass keeps the library open from one file to the next; a file that it could not store is the only
// one that fails.
TEST_F(ControlledTest, AFailingFileOfTheFirstPassFailsAlone) {
  Connect();
  const Texts names = {"q_a.srq", "q_b.srq", "q_c.srq"};
  for (const std::string& name : names) MakeFile(name, "select " + name);
  for (const CallKind kind : {CallKind::File, CallKind::Library})
    ForEveryFault(kind, [&](Fault& fault) {
      MakeLibrary(library);
      const auto import = [&](const std::function<int(const std::function<int()>&)>& run) {
        SccFileList list(app->pool);
        std::vector<const SccFileRecord*> records;
        for (const std::string& name : names)
          records.push_back(&list.Add(name, library, TestPath(name), SccFileRecord::kImport));
        run([&] { return Lib_ImportAndCompile(*app, nullptr, nullptr, list.get(), RebuildMode::None); });
        int failures = 0;
        for (std::size_t i = 0; i < names.size(); ++i) {
          const bool isImported = records[i]->message == 0;
          failures += !isImported;
          // Where nothing could tell, a file that was stored may be reported as failed.
          const auto text = EntryText(library, names[i]);
          EXPECT_TRUE(text == (isImported ? std::optional("select " + names[i]) : std::nullopt) ||
                      (!isImported && !CouldTell(fault) && text == "select " + names[i]))
              << names[i];
        }
        return failures;
      };
      const int failures = import([&](const std::function<int()>& run) { return fault.During(run); });
      // From a call that fails for good, every later file fails too; the repeat stores them.
      if (!fault.persists()) {
        EXPECT_LE(failures, 1);
      } else if (failures > 0) {
        EXPECT_EQ(import([](const std::function<int()>& run) { return run(); }), 0);
      }
      scc.TakeLog();
    });
}

TEST_F(ControlledTest, NeitherARebuildNorAStopHidesUnfinishedWork) {
  Connect();
  SccFileList list(app->pool);
  AddWindow(list, "w_a", "window");
  const auto run = [&](RebuildMode mode) {
    return Lib_ImportAndCompile(*app, nullptr, nullptr, list.get(), mode);
  };

  EXPECT_TRUE(run(RebuildMode{7}));
  EXPECT_EQ(scc.TakeLog(), "Calling cm_rebuild_application(CM_REBUILD_MIGRATE).\r\n");

  host::RequestOutputStop();
  EXPECT_FALSE(run(RebuildMode::None));
  WriteLog(LogLevel::PaneOnly, PaneAction::End);

  list.Add("w_gone.srw", library, "gone", SccFileRecord::kImport);
  EXPECT_FALSE(run(RebuildMode::Incremental));
}

TEST_F(ControlledTest, BatchModeLeavesTheFullCompileOut) {
  Connect(2);
  Query<ISccSettings>(sourceControl)->SetBatchMode(TRUE);
  SccFileList list(app->pool);
  AddWindow(list, "w_orphan", "w_unknown");

  EXPECT_TRUE(Lib_ImportAndCompile(*app, nullptr, nullptr, list.get(), RebuildMode::None));

  EXPECT_THAT(scc.TakeLog(), testing::EndsWith("  OK        OK      \r\n"));
}

TEST_F(ControlledTest, TheEntryPageSetsAndClearsTheVersion) {
  Connect();
  PutEntries(library, {{"q_a.srq", "x"}});
  std::string previous;
  for (const std::string version : {"1.7", ""}) {
    ExpectDialog([&](DialogDriver& page) {
      EXPECT_EQ(page.Text(IDC_SCC_VERSION), previous);
      page.SetText(IDC_SCC_VERSION, version);
      page.Click(IDOK);
    });
    KL_DlgEntryProp(app, frame(), "q_a", library.c_str(), ObjectKind::Query, FALSE);

    char stored[MAX_PATH];
    ASSERT_EQ(vm_LibEntryGetSccVersion(pool(), library.c_str(), "q_a.srq", stored), 0);
    EXPECT_EQ(stored, version);
    previous = version;
  }

  // A version that is stored does not make up for a comment that is not.
  ExpectDialog([&](DialogDriver& page) {
    page.SetText(IDC_COMMENTS, "new");
    page.SetText(IDC_SCC_VERSION, "2.0");
    ExpectMessage("Modify of comments failed");
    Fault(CallKind::Library, 2).During([&] { page.Click(IDOK); });
    page.Click(IDCANCEL);
  });
  KL_DlgEntryProp(app, frame(), "q_a", library.c_str(), ObjectKind::Query, FALSE);
}

// A store may record the version and then report a failure; the page refuses only a version that it did not
// record.
TEST_F(ControlledTest, TheEntryPageTakesAVersionThatTheLibraryRecordedWhateverTheStoreReported) {
  Connect();
  AnswerEveryMessage(IDOK);
  ForEveryFault(CallKind::Library, [&](Fault& fault) {
    MakeLibrary(library, {{"q_a.srq", "x"}});
    ExpectDialog([&](DialogDriver& page) {
      page.SetText(IDC_SCC_VERSION, "1.7");
      fault.During([&] { page.Click(IDOK); });
      if (IsWindowVisible(page.hwnd())) page.Click(IDCANCEL);
    });
    KL_DlgEntryProp(app, frame(), "q_a", library.c_str(), ObjectKind::Query, FALSE);

    char stored[MAX_PATH] = "";
    vm_LibEntryGetSccVersion(pool(), library.c_str(), "q_a.srq", stored);
    const bool isRefused = !TakeMessages().empty();
    // Where nothing could tell, a version that was recorded is refused all the same.
    EXPECT_TRUE(isRefused != (std::string_view(stored) == "1.7") || (isRefused && !CouldTell(fault)));
  });
}

TEST_F(ControlledTest, TheReportViewerPrintsAndDeletesItsReport) {
  Connect();
  const std::string report = MakeFile("report.txt", "a\r\nb\rc\nd");
  SccSession& session = *SourceControlState().session;
  session.reportTitle = "History";
  session.reportCaption = "w_main.srw";
  session.reportFile = report.c_str();
  host::host_SetPrinterFile(TestPath("printed.txt").c_str());
  ExpectDialog([](DialogDriver& viewer) {
    EXPECT_EQ(viewer.Title(), "History");
    EXPECT_FALSE(viewer.IsVisible(IDC_HELP_BUTTON));
    viewer.Click(IDC_PRINT);
    viewer.Click(IDOK);
  });

  EXPECT_EQ(KL_DlgRptBox(&state, frame(), 0), IDOK);

  EXPECT_EQ(FileText("printed.txt"), "a\r\nb\r\nc\r\nd\r\n\f");
  EXPECT_FALSE(PathExists(report));
}

TEST_F(ControlledTest, TheReportViewerShowsTheStartOfALongReportAndKeepsOneThatItCannotRead) {
  Connect();
  const std::string report = MakeFile("report.txt", std::string(32'001, 'r'));
  SourceControlState().session->reportFile = report.c_str();
  const auto view = [&](std::size_t shownLength) {
    ExpectDialog([=](DialogDriver& viewer) {
      EXPECT_EQ(viewer.Text(IDC_REPORT_TEXT).size(), shownLength);
      viewer.Click(IDOK);
    });
    return KL_DlgRptBox(&state, frame(), 0);
  };

  Fault unreadable(CallKind::File, 1);
  EXPECT_EQ(unreadable.During([&] { return view(0); }), IDOK);
  EXPECT_TRUE(unreadable.happened());
  EXPECT_TRUE(PathExists(report));

  EXPECT_EQ(view(32'000), IDOK);
  EXPECT_FALSE(PathExists(report));
}

using DoubleByteReport = ControlledTest;

TEST_F(DoubleByteReport, IsCutBetweenCharacters) {
  ASSERT_EQ(GetACP(), 932u);
  Connect();
  const std::string hiragana = "\x82\xA0";
  const std::string report = MakeFile("report.txt", std::string(31'999, 'r') + hiragana);
  SourceControlState().session->reportFile = report.c_str();
  ExpectDialog([](DialogDriver& viewer) {
    EXPECT_EQ(viewer.Text(IDC_REPORT_TEXT), std::string(31'999, 'r'));
    viewer.Click(IDOK);
  });
  EXPECT_EQ(KL_DlgRptBox(&state, frame(), 0), IDOK);
}

}  // namespace
