/*
 * Runs the connection manager against a provider supplied by the test host and judges each
 * connection from outside: by refresh state, session, journal of provider calls, log text and
 * output pane. The fixture's Reconnect ends the current connection and starts the next, which
 * picks up whatever was changed through the settings in between. Log and journal gather entries
 * until they are taken, so a test empties them just before the step it wants to judge. Dialogs and
 * messages are answered by handlers that must be set up before the call that raises them.
 */
#include "api/events.h"
#include "base/files.h"
#include "platform/vm_library.h"
#include "resources/scc/scc_ids.h"
#include "scc/provider/installed_providers.h"
#include "scc/status/status_text.h"
#include "tests/scc/scc_test.h"

namespace {

using testing::Contains;
using testing::EndsWith;
using enum SccRefreshState;

class Connection : public SccTest {
 protected:
  /// Afterwards the log and the journal hold only this attempt.
  HRESULT Reconnect() {
    // Ending a connection adds entries of its own, such as the SccCloseProject and SccUninitialize
    // calls. Both records are therefore emptied after Terminate and before Initialize; emptied any
    // earlier, they would mix the old connection's end into the new attempt.
    manager().Terminate();
    scc_.TakeLog();
    host::TakeProviderJournal();
    return manager().Initialize();
  }

  /// Changes what the next connection is made with.
  void Set(HRESULT (WINAPI ISccSettings::*setter)(IUB_StringObject*), const std::string& text) {
    (manager().settings().*setter)(UB_MakeString(text).get());
  }

  // The user changes along with the project, from alice to carol, so the user name tells whether
  // the old or the new connection is in force.
  HRESULT ChangeProject(const std::string& project, BOOL closeFirst) {
    return manager().ChangeConnection(closeFirst, host::kProviderName, "carol", project.c_str(), nullptr,
                                      TestPath().c_str());
  }
};

// Call this before the Open that raises the dialog. The handler also checks that online is
// preselected, so going offline takes a deliberate choice.
void ChooseOffline() {
  ExpectDialog([](DialogDriver& dialog) {
    EXPECT_TRUE(dialog.IsChecked(IDC_SCC_ONLINE));
    dialog.Check(IDC_SCC_OFFLINE);
    dialog.Click(IDOK);
  });
}

TEST_F(Connection, LogsItsStartAndItsEnd) {
  MakeFile("test.kwc");
  OpenWorkspace("test.kww");
  // Opening returns while the first refresh is still under way. Session and log are therefore
  // checked at once, and Idle is waited for further down.
  EXPECT_EQ(state(), Refreshing);
  EXPECT_STREQ(session()->title, "SCC - Folder Archive");
  EXPECT_STREQ(session()->userName, "alice");
  EXPECT_EQ(session()->capabilities, 0x1F03u);
  // Comparing by the ending leaves open what precedes the heading, while everything after it must
  // match to the last line break. An extra line after "Connection to source control established"
  // would fail here.
  EXPECT_THAT(scc_.TakeLog(),
              EndsWith(Format(" Source Management Initialization...\r\n\tScc Provider: Folder Archive\r\n"
                              "\tUserID: alice\r\n\tProject Path: %s\r\n\tAux Project Path: \r\n"
                              "\tLocal Project Path: %s\r\n\r\nScc multi-threading defaulting to TRUE\r\n"
                              "Connection to source control established\r\n",
                              scc_.archive().folder(), TestPath())));
  ASSERT_TRUE(WaitUntil([&] { return state() == Idle; }));
  EXPECT_EQ(FrameMessages(kMessageStatusRefreshed).size(), 1u);

  // Drops the calls made while connecting and refreshing, so that the exact list below holds just
  // the shutdown: the project is closed before the provider is uninitialized.
  host::TakeProviderJournal();
  EXPECT_EQ(manager().Terminate(), S_OK);
  EXPECT_EQ(state(), None);
  EXPECT_EQ(session(), nullptr);
  EXPECT_THAT(TakeProviderCalls(), ElementsAre("SccCloseProject", "SccUninitialize"));
  EXPECT_FALSE(host::IsProviderLoaded());
  // The pane tells less than the log. ElementsAre fixes the whole list, so the provider, user and
  // path lines seen in the log must not turn up here.
  EXPECT_THAT(OutputLines("Source Control"),
              ElementsAre(EndsWith("Source Management Initialization..."),
                          "Connection to source control established", "Serializing SCC Status Cache...",
                          "0 status entries saved in " + TestPath("test.kwc") + ".",
                          EndsWith("Source control terminated")));
}

TEST_F(Connection, WorksOfflineFromWhatTheLastRefreshLearntAndConnectsAgain) {
  scc_.Colleague("bob").Add("notes.txt");
  scc_.Colleague("bob").CheckOut("notes.txt");
  // With this setting a connection asks whether to go online. The test connects three times, by
  // two calls of Open and one Reconnect, and sets up a dialog handler before each.
  SetSetting("Offline", "1");
  ExpectDialog([](DialogDriver& dialog) { dialog.Click(IDOK); });
  // The refresh learns that bob has the file out. Closing the workspace then saves this one
  // status, which is the "1 entries restored" of the offline start.
  Open().refresh().Queue({TestPath("notes.txt")});
  FinishRefresh();
  host::CloseWorkspace();
  scc_.TakeLog();
  host::TakeProviderJournal();

  ChooseOffline();
  Open();
  EXPECT_EQ(state(), Offline);
  EXPECT_TRUE(FetchValue(&manager(), &ISccSourceControl::IsActive));
  EXPECT_THAT(TakeProviderCalls(), IsEmpty());
  EXPECT_EQ(scc_.TakeLog(),
            "Restoring SCC Offline Status Cache from last backup.\r\n"
            "1 entries restored to SCC offline status cache.\r\n");
  // The file was queued as "notes.txt" and is asked for as "Notes.txt", so the lookup has to
  // ignore case. The answer can come only from the restored cache, as no provider call was made.
  SccStatus status = 0;
  EXPECT_EQ(manager().GetStatus(TestPath("Notes.txt").c_str(), &status, nullptr), S_OK);
  EXPECT_TRUE(status & kSccOutOther);
  // A request to refresh does not bring an offline connection back online; that takes a new
  // connection.
  manager().ControlRefresh(RefreshCommand::Begin);
  EXPECT_EQ(state(), Offline);

  scc_.Colleague("bob").CheckIn("notes.txt", "new");
  ExpectDialog([](DialogDriver& dialog) { dialog.Click(IDOK); });
  EXPECT_EQ(Reconnect(), S_OK);
  // Being online again does not make the restored status current. It is reported as stale until a
  // refresh has asked the provider, and just then does bob's check-in clear the flag.
  EXPECT_EQ(manager().GetStatus(TestPath("notes.txt").c_str(), &status, nullptr), kSccStatusStale);
  manager().refresh().Queue({TestPath("notes.txt")});
  FinishRefresh();
  EXPECT_EQ(manager().GetStatus(TestPath("notes.txt").c_str(), &status, nullptr), S_OK);
  EXPECT_FALSE(status & kSccOutOther);
}

// Whichever step fails, the manager must end in the same condition: offline, without a session and
// with the provider unloaded. The result code and the log tell the cases apart.
TEST_F(Connection, GoesOfflineWithNothingLoadedWhateverFails) {
  using enum SccResult;
  struct Case {
    const char* function;
    SccResult answer;
    HRESULT result;
    const char* message;
  };
  // Each message is a part of the log. The last one joins the end of the heading to the start of
  // the cache restore, so it matches only if nothing is logged between them: a cancelled
  // SccOpenProject gets no error text, while a cancelled SccInitialize is logged as a non-specific
  // error.
  const Case cases[] = {
      {"SccInitialize", NotAuthorized, kSccInitializeFailed,
       "User Not Authorized to perform SccInitialize()"},
      {"SccInitialize", InitializeFailed, kSccInitializeFailed, "Initialization of SccInitialize() Failed"},
      {"SccInitialize", Cancelled, kSccInitializeFailed, "Non Specific Error performing SccInitialize()"},
      {"SccOpenProject", InitializeFailed, kSccOpenProjectFailed,
       "Initialization of Folder Archive failed.\r\nSource control is in offline mode."},
      {"SccOpenProject", InvalidUser, kSccOpenProjectFailed, "User name alice is invalid."},
      {"SccOpenProject", CannotCreateProject, kSccOpenProjectFailed, "\\archive.\r\n"},
      {"SccOpenProject", ProjectSyntax, kSccOpenProjectFailed, "Project syntax error in SccOpenProject."},
      {"SccOpenProject", NotAuthorized, kSccOpenProjectFailed,
       "User Not Authorized to perform SccOpenProject."},
      {"SccOpenProject", AccessFailure, kSccOpenProjectFailed, "failed during SccOpenProject.  Try again."},
      {"SccOpenProject", InvalidPath, kSccOpenProjectFailed,
       "Invalid file path specified to SccOpenProject."},
      {"SccOpenProject", AdvancedSupported, kSccOpenProjectFailed,
       "Non Specific Error performing SccOpenProject."},
      {"SccOpenProject", Cancelled, kSccOpenProjectFailed, "Initialization...\r\nRestoring"},
  };
  Open();
  for (const auto& [function, answer, result, message] : cases) {
    SCOPED_TRACE(message);
    // The prepared answer serves one call and is then used up, so each case sets its own and none
    // spills over into the next.
    host::SetProviderResult(function, answer);
    EXPECT_EQ(Reconnect(), result);
    EXPECT_EQ(state(), Offline);
    EXPECT_EQ(session(), nullptr);
    EXPECT_FALSE(host::IsProviderLoaded());
    EXPECT_THAT(scc_.TakeLog(),
                AllOf(HasSubstr(message), EndsWith("Initialization of Folder Archive Failed\r\n")));
    // A failed SccInitialize leaves nothing to undo and is the last call. Once it has succeeded, a
    // failed SccOpenProject must still be followed by SccUninitialize.
    EXPECT_EQ(TakeProviderCalls().back(),
              result == kSccInitializeFailed ? "SccInitialize" : "SccUninitialize");
  }
}

TEST_F(Connection, TellsWhyAProviderCannotBeLoaded) {
  // These entries fail at different stages. The path to no file fails at loading, the path of 5003
  // characters already while the registry is read, and kernel32.dll loads but exports no Scc
  // functions, so it fails at initialization.
  host::InstallProvider("Missing DLL", "c:\\nowhere\\gone.dll");
  host::InstallProvider("Endless path", "c:\\" + std::string(5000, 'x'));
  host::InstallProvider("No provider", "kernel32.dll");
  struct Case {
    std::string provider;
    HRESULT result;
    const char* message;
  };
  // The name "%s%n" has to appear in the message unchanged, which holds only if configured text is
  // passed as an argument and not used as the format itself.
  const Case cases[] = {
      {"%s%n", kSccRegistryFailed, "SOFTWARE\\SourceCodeControlProvider\\InstalledSCCProviders\\%s%n\r\n"},
      {std::string(5000, 'x'), kSccRegistryFailed, "Unable to Read Registry Value: "},
      {"vu zurado", kSccRegistryFailed, "To re-register: Open a DOS box"},
      {"Endless path", kSccRegistryFailed, "Endless path\\SCCServerPath"},
      {"Missing DLL", kSccLoadFailed, "Unable to Load SCC Provider DLL: c:\\nowhere\\gone.dll"},
      {"No provider", kSccInitializeFailed, "Initialization of No provider Failed"},
  };
  Open();
  for (const auto& [provider, result, message] : cases) {
    Set(&ISccSettings::SetProvider, provider);
    EXPECT_EQ(Reconnect(), result) << message;
    EXPECT_THAT(scc_.TakeLog(), HasSubstr(message));
  }
  // None of the failed attempts may replace the stored default provider.
  EXPECT_EQ(Scc_ReadDefaultProvider(), host::kProviderName);
}

TEST_F(Connection, CutsWhatTheProviderOverfillsAndRefusesWhatItWouldHaveToCut) {
  host::SetProviderOptions({.name = std::string(300, 'N'), .auxProject = std::string(400, 'a')});
  Open();
  // Text coming from the provider is cut to fit: 31 of the 300 name characters reach the title,
  // and 300 of the 400 aux project characters are stored.
  EXPECT_EQ(session()->title, "SCC - " + std::string(31, 'N'));
  EXPECT_EQ(Scc_ReadConnectionSettings()->auxProject, std::string(300, 'a'));

  // In the other direction nothing is cut. With 301 characters, one above the limit, the attempt
  // fails before SccOpenProject is called, as a shortened path could name a different project, and
  // the stored setting stays as it was.
  Set(&ISccSettings::SetAuxProject, std::string(301, 'b'));
  EXPECT_EQ(Reconnect(), kSccOpenProjectFailed);
  EXPECT_THAT(TakeProviderCalls(), Not(Contains("SccOpenProject")));
  EXPECT_EQ(Scc_ReadConnectionSettings()->auxProject, std::string(300, 'a'));
}

TEST_F(Connection, AdaptsToTheProviderByItsNamesAndTheProfile) {
  struct Case {
    const char* configured;
    const char* reported;
    std::set<std::string> hidden;
    const char* profileKey;  ///< Set to 1.
    const char* expected;
  };
  // Hiding SccQueryInfoEx takes away VersionNumber and hiding SccDiff takes away SccDiff, so the
  // second row, which hides both, expects an empty text. The third and fourth rows are recognized
  // by the configured name and get the out-of-date flag and the local comparison in place of
  // SccDiff. The fifth and sixth are recognized by the reported name, and there spelling counts:
  // the lower-case form in the second row does not turn on case sensitivity.
  const Case cases[] = {
      {"Plain", "Plain", {}, "", "VersionNumber | SccDiff"},
      {"Plain", "cm synergy", {"SccQueryInfoEx", "SccDiff"}, "", ""},
      {"Perforce SCM", "Plain", {}, "", "VersionNumber | OutofdateFlag | TempVsLocalPP"},
      {"CLEARCASE LT", "Plain", {"SccQueryInfoEx"}, "", "OutofdateFlag | TempVsLocalPP"},
      {"Plain", "CM Synergy", {"SccQueryInfoEx"}, "", "SccDiff, case"},
      {"Plain", "MKS Source Integrity", {"SccQueryInfoEx"}, "", "SccDiff, no lock"},
      {"Plain", "Plain", {"SccQueryInfoEx"}, "sccmulticheckout", "SccDiff, multiple"},
  };
  Open();
  for (const auto& [configured, reported, hidden, profileKey, expected] : cases) {
    host::InstallProvider(configured);
    host::SetProviderOptions({.name = reported, .hidden = hidden});
    Set(&ISccSettings::SetProvider, configured);
    // Nothing in the loop takes the profile entry back, so the row that uses it stands last; rows
    // after it would report ", multiple" too.
    if (*profileKey) SetSccProfile(profileKey, 1);
    ASSERT_EQ(Reconnect(), S_OK);

    // Strategy and flags are joined into one text, so a row without a suffix also proves that none
    // of the three flags is set.
    std::string found = DiffStrategyText(FetchValue(&manager().settings(), &ISccSettings::GetDiffStrategy));
    if (FetchValue(&manager(), &ISccSourceControl::IsCaseSensitive)) found += ", case";
    if (FetchValue(&manager(), &ISccSourceControl::IsCheckoutNoLock)) found += ", no lock";
    if (FetchValue(&manager(), &ISccSourceControl::IsMultiCheckout)) found += ", multiple";
    EXPECT_EQ(found, expected);
  }
}

TEST_F(Connection, InBatchModeAsksNothingSavesNothingAndKeepsThePasswordOutOfTheLog) {
  SetSccProfile("sccloglevel", 3);
  // The ordinary connection stores the settings that are copied into info below. Its cache file is
  // removed so that a test.kwc found at the end could come only from the batch connection.
  Open().Terminate();
  RemoveFile(TestPath("test.kwc"));
  // Outside batch mode, offline would raise the connection dialog and a log that is not appended
  // to would raise the question about overwriting. No answer is prepared for either, so batch mode
  // must go online and replace the old log unasked.
  Scc_WriteLogSettings({.offline = TRUE, .logAppend = FALSE, .logFile = MakeFile(scc_.logFile(), "old log")});
  SccConnectInfo info = *Scc_ReadConnectionSettings();
  info.project += "2";
  const auto batch = Make<CSccManager>(services(), info, "s3cret");
  batch->settings().SetBatchMode(TRUE);

  EXPECT_EQ(batch->Initialize(), S_OK);
  EXPECT_EQ(batch->refresh().state(), Idle);
  batch->Terminate();

  // The password does reach the provider through this call, so its absence from the log is not
  // merely due to its never being used.
  EXPECT_EQ(host::TakeProviderJournal("SccSetCredentials").at(0).comment, "s3cret");
  EXPECT_THAT(scc_.TakeLog(),
              AllOf(HasSubstr("Capabilities: "), Not(HasSubstr("s3cret")), Not(HasSubstr("old log"))));
  EXPECT_FALSE(FileText("test.kwc"));
  // The project name in info was lengthened by "2". Had the batch connection saved its settings,
  // info would now match the last connection.
  EXPECT_TRUE(DiffersFromLastConnection(info));
}

TEST_F(Connection, OverwritesTheLogOnlyWithConsent) {
  SetSetting("LogAppend", "0");
  MakeFile(scc_.logFile(), "old log");
  // IDNO has to come first: it keeps the old text and appends below it.
  for (const int answer : {IDNO, IDYES}) {
    ExpectMessage("overwrite the source control log file, " + scc_.logFile(), answer);
    OpenWorkspace("test.kww");
    EXPECT_EQ(FileText(scc_.logFile())->starts_with("old log\r\n-----"), answer == IDNO);
  }
}

TEST_F(Connection, OffersToDeleteWhatBelongsToTheLastProject) {
  const std::string library = MakeLibrary("app.kwl", {{"w_main.srw", "source"}});
  vm_LibEntrySetSccVersion(pool(), library.c_str(), "w_main.srw", "1.4");
  MakeFile("app.kwg");
  // IDNO comes first since it leaves the recorded version and app.kwg in place for the IDYES
  // round. Only the cache file is written anew in each round.
  for (const int answer : {IDNO, IDYES}) {
    host::CloseWorkspace();
    MakeFile("test.kwc", TestPath("notes.txt") + ",1\r\n");
    SetSetting("LastProvider", host::kProviderName);
    // Makes the connection look like a move from another project. Without it the second round
    // would ask nothing, just as the last Open of this test does.
    SetSetting("LastProject", "another");
    ExpectMessage("OK to delete?", answer);
    Open();
    EXPECT_EQ(TakeMessages().at(0).caption, "New SCC Connection: " + TestPath("test.kww"));
    EXPECT_EQ(Cached("notes.txt"), answer == IDNO ? "1" : "unknown");
    EXPECT_EQ(Cached("w_main.srw"), answer == IDNO ? "0 1.4" : "unknown");
    EXPECT_EQ(FileText("app.kwg").has_value(), answer == IDNO);
  }
  EXPECT_THAT(scc_.TakeLog(),
              AllOf(HasSubstr("   Deleted SCC metadata in " + library), Not(HasSubstr("Unable"))));
  Open();  // Asks no more.
}

TEST_F(Connection, MovesToAnotherProjectOrSaysThatItCouldNot) {
  const std::string other = MakeFolder("other archive");
  Open().SetRefreshStatus(TestPath("notes.txt").c_str(), kSccControlled, nullptr);
  host::TakeProviderJournal();
  AnswerEveryMessage(IDNO);

  host::SetProviderResult("SccOpenProject", SccResult::NotAuthorized);
  // Without closing first, the failed attempt makes no call but SccOpenProject. The statuses of
  // the old project are dropped even so, while the stored settings keep the old user.
  EXPECT_EQ(ChangeProject(other, FALSE), kSccOpenProjectFailed);
  EXPECT_THAT(TakeProviderCalls(), ElementsAre("SccOpenProject"));
  EXPECT_EQ(Cached("notes.txt"), "unknown");
  EXPECT_EQ(Scc_ReadConnectionSettings()->userId, "alice");

  // A file is still queued when the project changes; the new connection must reach Idle all the
  // same.
  manager().refresh().Queue({TestPath("notes.txt")});
  EXPECT_EQ(ChangeProject(other, TRUE), S_OK);
  EXPECT_EQ(TakeProviderCalls().at(0), "SccCloseProject");
  EXPECT_EQ(state(), Idle);
  EXPECT_STREQ(session()->userName, "carol");
  EXPECT_EQ(manager().settings().connectInfo().project, other);
  EXPECT_FALSE(DiffersFromLastConnection(*Scc_ReadConnectionSettings()));

  manager().Terminate();
  // Changing needs a live connection: after Terminate the same arguments that worked before give
  // E_FAIL.
  EXPECT_EQ(ChangeProject(other, TRUE), E_FAIL);
}

TEST_F(Connection, LeavesNothingBehindWhenTheHostRunsOutOfMemory) {
  Open();
  ForEveryFault(CallKind::Allocation, [&](Fault& fault) {
    manager().Terminate();
    ASSERT_FALSE(host::IsProviderLoaded());
    // Fetched before the fault starts, so that just Initialize and Terminate run while allocations
    // fail. The result of Initialize is ignored, since it depends on which allocation failed;
    // Terminate has to clean up after either outcome.
    CSccManager& subject = manager();
    fault.During([&] {
      subject.Initialize();
      return subject.Terminate();
    });
    EXPECT_EQ(state(), None);
  });
}

}  // namespace
