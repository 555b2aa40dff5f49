/*
 * Drives a batch connection through SccSetTarget and SccRefreshTarget against a shared archive,
 * and checks what ends up in the libraries, on disk, in the run time and in the log. A colleague
 * publishes the target, map files and sources; setting the target fetches it, creates its
 * libraries and bootstraps the application, and refreshing then brings in the entries that the map
 * files name. SccSetTarget has to come first, since it supplies the library list and the flags
 * that the refresh works with. The provider journal and the log are emptied by reading them, so
 * tests read them once before the step they want to observe. The last part repeats both calls
 * while one kind of call is made to fail.
 */
#include "base/files.h"
#include "base/library_file.h"
#include "base/paths.h"
#include "host/vizi90/runtime.h"
#include "platform/compiler.h"
#include "platform/system_services.h"
#include "platform/vm_library.h"
#include "platform/vm_runtime.h"
#include "tests/scc/batch_test.h"
#include "tests/support/faults.h"

namespace {

using support::Fault;
using support::FaultTiming;
using support::ForEveryFault;
using testing::AllOf;
using testing::Contains;
using testing::IsSupersetOf;
using Texts = std::vector<std::string>;

// The extra text goes between the type header and "end type", so a variable such as "integer
// ii_count\r\n" gives a new revision that still compiles as the same window.
std::string Window(const std::string& name, const std::string& text = "") {
  return Format("global type %s from window\r\n%send type\r\n", name, text);
}

/// A target "shop.kwt" of two libraries in bob's archive: the application and a window in "shop.kwl", a
/// window in "util.kwl", each library with its map file. Alice's folder is empty.
class BatchTargetRefresh : public BatchSourceControl {
 protected:
  // Everything is published before a test body runs, so a test that wants another target or map
  // publishes it again under the same name before it sets the target. With deleteFetchedFiles on,
  // a source left on disk after a refresh means that it was not fetched by it or could not be
  // imported.
  BatchTargetRefresh() {
    // The batch caller's run time starts with the built-in application.
    host::OpenApplication(kDefaultApplication, {kDefaultApplicationLibrary});
    PublishTarget("shop", "shop.kwl;util.kwl");
    bob().Add("shop.sra", "global type shop from application\r\nend type\r\n");
    bob().Add("w_main.srw", Window("w_main"));
    bob().Add("w_util.srw", Window("w_util"));
    PublishMap("shop.kwg", {{"w_main.srw", "shop.kwl"}});
    PublishMap("util.kwg", {{"w_util.srw", "util.kwl"}});
    info_.deleteFetchedFiles = TRUE;
  }

  support::ArchiveUser bob() const { return scc_.Colleague("bob"); }

  // The names go into the text as given, with no doubling of backslashes; a test that wants an
  // escaped pair in the file has to pass both. The list is closed by a quote and a semicolon, so
  // the parser sees a final semicolon after the last library.
  void PublishTarget(const std::string& application, const std::string& libraries,
                     const std::string& applicationLibrary = "shop.kwl") const {
    bob().Publish(kTarget, Format("Save Format v3.0\r\n@begin Target\r\n appname \"%s\";\r\n applib \"%s\";"
                                  "\r\n liblist \"%s\";\r\n type \"kw\";\r\n@end;\r\n",
                                  application, applicationLibrary, libraries));
  }

  // Each record pairs the name of an entry with the library that holds it.
  void PublishMap(const std::string& name,
                  const std::vector<std::pair<std::string, std::string>>& records) const {
    bob().PublishList(name, "Objects", records);
  }

  /// Connected, with the target set.
  UB_InterfacePtr<IKelpSourceControl> Targeted(UINT flags = 0) {
    // EXPECT is used because ASSERT cannot stand in a function that returns a value; the
    // connection is handed back even if setting the target failed.
    auto batch = Connected(info_);
    EXPECT_EQ(SetTarget(batch, flags), S_OK);
    return batch;
  }

  // Appends the library names to the caller's vector without clearing it, so an exact comparison
  // needs an empty vector.
  HRESULT SetTarget(const UB_InterfacePtr<IKelpSourceControl>& batch, UINT flags,
                    Texts* libraries = nullptr) const {
    UB_InterfacePtr<IEnumUnknown> list;
    const HRESULT result = batch->SccSetTarget(UB_MakeString(kTarget).get(), flags, list.put());
    if (libraries)
      for (const StringPtr& library : Elements<IUB_StringObject>(list))
        libraries->push_back(std::string(UB_StringText(library.get())));
    return result;
  }

  // The result of the call is not looked at. If it writes nothing, the zeroed buffer yields an
  // empty string, which the tests read as "no version recorded".
  std::string Version(const std::string& library, const std::string& entry) const {
    char version[MAX_PATH] = {};
    vm_LibEntryGetSccVersion(pool(), TestPath(library).c_str(), entry.c_str(), version);
    return version;
  }

  // Reading the journal empties it, so the answer covers the SccGet calls since the last reading.
  // Folders are stripped, and a file fetched twice is listed twice.
  static Texts Fetched() {
    Texts files;
    for (const host::ProviderCall& call : host::TakeProviderJournal())
      if (call.function == "SccGet")
        for (const std::string& file : call.files) files.push_back(std::string(FileNameOf(file)));
    return files;
  }

  static Runtime& runtime() { return *sys_GetEnvironment()->runtime; }
  static Pool* pool() { return sys_GetEnvironment()->pool; }

  static constexpr char kTarget[] = "shop.kwt";
  KelpConnectInfo info_ = Info();
};

TEST_F(BatchTargetRefresh, BuildsATargetInAnEmptyFolderThenFetchesOnlyWhatChanged) {
  const auto batch = Connected(info_);
  Texts libraries;
  ASSERT_EQ(SetTarget(batch, 0, &libraries), S_OK);
  // The list comes back as full paths in lower case, whatever the target file wrote, and the run
  // time gets the same list.
  EXPECT_THAT(libraries, ElementsAre(ToLower(TestPath("shop.kwl")), ToLower(TestPath("util.kwl"))));
  EXPECT_EQ(runtime().libraries, libraries);
  EXPECT_EQ(runtime().application, "shop");
  EXPECT_THAT(EntryNames("shop.kwl"), Contains("shop.sra"));
  // The bootstrap fetched this source to import it, and with deleteFetchedFiles on it is removed
  // once the library holds it.
  EXPECT_FALSE(PathExists(TestPath("shop.sra")));
  EXPECT_THAT(scc_.TakeLog(), AllOf(HasSubstr("KWKELP_SccSetTarget: " + ToLower(TestPath(kTarget))),
                                    HasSubstr("Target settings: REFRESH OUT OF DATE (Implicit) "),
                                    HasSubstr("Successfully created library: "),
                                    HasSubstr("Bootstrapping Application..."), Not(HasSubstr("secret"))));

  // Setting the target has already fetched files, so the journal is emptied to leave those of the
  // refresh alone.
  host::TakeProviderJournal();
  ASSERT_EQ(batch->SccRefreshTarget(kKelpIncrementalRebuild), S_OK);
  // Both libraries are new and hold no versions, so every window counts as out of date. The .win
  // entries show that the sources were compiled and not just stored.
  EXPECT_THAT(Fetched(), IsSupersetOf({"w_main.srw", "w_util.srw"}));
  EXPECT_THAT(EntryNames("shop.kwl"), IsSupersetOf({"w_main.srw", "w_main.win", "shop.apl"}));
  EXPECT_THAT(EntryNames("util.kwl"), IsSupersetOf({"w_util.srw", "w_util.win"}));
  const std::string first = Version("shop.kwl", "w_main.srw");
  EXPECT_NE(first, "");
  EXPECT_FALSE(PathExists(TestPath("w_main.srw")) || PathExists(TestPath("w_util.srw")));
  EXPECT_THAT(scc_.TakeLog(), AllOf(HasSubstr("KWKELP_SccRefreshTarget. Incremental Rebuild "),
                                    Not(HasSubstr("Errors encountered"))));

  // Nothing changed in the archive, so the recorded versions must be enough to skip the window.
  // Other files may still be fetched, which is why the list is not required to be empty.
  ASSERT_EQ(batch->SccRefreshTarget(kKelpIncrementalRebuild), S_OK);
  EXPECT_THAT(Fetched(), Not(Contains("w_main.srw")));

  // One new revision must cause one new fetch: w_main.srw comes again with another version, while
  // w_util.srw is left alone.
  bob().CheckIn("w_main.srw", Window("w_main", "integer ii_count\r\n"));
  ASSERT_EQ(batch->SccRefreshTarget(kKelpIncrementalRebuild), S_OK);
  EXPECT_THAT(Fetched(), AllOf(Contains("w_main.srw"), Not(Contains("w_util.srw"))));
  EXPECT_NE(Version("shop.kwl", "w_main.srw"), first);
  EXPECT_THAT(*EntryText("shop.kwl", "w_main.srw"), HasSubstr("ii_count"));

  // The application is in its library now, so a second target selects it without a bootstrap.
  runtime().application.clear();
  ASSERT_EQ(SetTarget(batch, 0), S_OK);
  EXPECT_EQ(runtime().application, "shop");
  EXPECT_THAT(scc_.TakeLog(), Not(HasSubstr("Bootstrapping")));
  batch->SccClose();
}

TEST_F(BatchTargetRefresh, AnEntryImportedAtTheRevisionItHadKeepsIt) {
  const auto batch = Targeted(kKelpRefreshAll);
  ASSERT_EQ(batch->SccRefreshTarget(kKelpIncrementalRebuild), S_OK);
  ASSERT_EQ(Version("shop.kwl", "w_main.srw"), "1.1");
  // Both flag sets fetch entries that are already current, so the version is cleared and has to be
  // recorded again as the same 1.1. The target is set anew in each round because the flags belong
  // to that call.
  for (const UINT flags : {UINT{kKelpRefreshAll}, UINT{kKelpRefreshAll | kKelpExcludeCheckout}}) {
    ASSERT_EQ(SetTarget(batch, flags), S_OK);
    host::TakeProviderJournal();
    EXPECT_EQ(batch->SccRefreshTarget(kKelpIncrementalRebuild), S_OK) << flags;
    EXPECT_THAT(Fetched(), Contains("w_main.srw")) << flags;
    EXPECT_EQ(Version("shop.kwl", "w_main.srw"), "1.1") << flags;
    EXPECT_EQ(Version("util.kwl", "w_util.srw"), "1.1") << flags;
  }
  batch->SccClose();
}

// The versions of the entries that a refresh replaces go before their new sources come. Where that store
// fails, each entry that still has its version stays out, but one that the library does not hold yet has
// none to lose.
TEST_F(BatchTargetRefresh, ANewEntryHasNoVersionToClear) {
  bob().Add("w_new.srw", Window("w_new"));
  PublishMap("shop.kwg", {{"w_main.srw", "shop.kwl"}, {"w_new.srw", "shop.kwl"}});
  const auto batch = Targeted(kKelpRefreshAll);
  ASSERT_EQ(batch->SccRefreshTarget(kKelpIncrementalRebuild), S_OK);
  // Looks for the complete log line, with the path in lower case as the log writes it.
  const auto keptVersionOf = [](const std::string& log, const std::string& entry) {
    return log.find("Unable to clear the recorded version of " + ToLower(TestPath(entry)) + ".") != kNotFound;
  };
  // Shows that at least one fault really hit the clearing of a version. Without it, the check on
  // w_new.srw would also pass if that step were never reached.
  bool isClearFailed = false;
  const auto story = [&](Fault& fault) {
    {
      // Source and compiled entry both go, so that in each round the library once more does not
      // hold w_new. The inner block ends the use of the library before the refresh opens it
      // itself.
      const LibraryFile library(pool(), TestPath("shop.kwl"), LibraryAccess::Write);
      for (const char* name : {"w_new.srw", "w_new.win"}) vm_LibEntryDelete(library.get(), name);
    }
    scc_.TakeLog();
    // The result is not checked, since it depends on which call failed; only the log lines matter
    // here.
    fault.During([&] { return batch->SccRefreshTarget(kKelpIncrementalRebuild); });
    const std::string log = scc_.TakeLog();
    isClearFailed |= keptVersionOf(log, "w_main.srw");
    EXPECT_FALSE(keptVersionOf(log, "w_new.srw")) << log;
  };
  // Failing before the effect leaves the old version in place, which is the state that the message
  // is about.
  ForEveryFault(CallKind::Library, FaultTiming::BeforeEffect, {support::FaultMode::OneCall}, story);
  EXPECT_TRUE(isClearFailed);
  batch->SccClose();
}

TEST_F(BatchTargetRefresh, ImportsWithTheMessageOptionsOfThePainterOrOfTheRunTime) {
  IUB_Environment& environment = *sys_GetEnvironment();
  // This is the run time's own block. Its ObsoleteMessages is switched off, so an import that uses
  // it compiles with the kNoObsoleteMessages bit set, which tells it apart from the painter's
  // block below.
  PainterStateBlock* const kept = vm_RtGetStateBlock(&runtime());
  ASSERT_TRUE(kept);
  kept->ObsoleteMessages = FALSE;
  // Reads the settings that the last compile ran with. The current settings are checked
  // separately, since they have to be back to normal after the import.
  const auto lastCompile = [&](std::uint32_t bit) {
    return (runtime().compiler.settingsOfLastCompile & bit) != 0;
  };

  // Without a painter, the bootstrap and the refresh name the run time's options for as long as they import,
  // and leave the field to a painter opened later.
  const auto batch = Targeted(kKelpRefreshAll);
  EXPECT_EQ(environment.painterState, nullptr);
  EXPECT_TRUE(lastCompile(Compiler::kNoObsoleteMessages));
  ASSERT_EQ(batch->SccRefreshTarget(kKelpIncrementalRebuild), S_OK);
  EXPECT_EQ(environment.painterState, nullptr);
  EXPECT_TRUE(lastCompile(Compiler::kNoObsoleteMessages) && !lastCompile(Compiler::kNoInformationMessages));
  EXPECT_FALSE(runtime().compiler.settings & Compiler::kNoObsoleteMessages);

  // A painter's options stay.
  PainterStateBlock painter{};
  // The block starts zeroed and only ObsoleteMessages is turned on, the opposite of the run time's
  // block. The compile must then carry kNoInformationMessages but not kNoObsoleteMessages, which
  // proves whose options were used.
  painter.ObsoleteMessages = TRUE;
  environment.painterState = &painter;
  // A new revision gives the refresh a changed source to compile under the painter's options.
  bob().CheckIn("w_main.srw", Window("w_main", "integer ii_count\r\n"));
  ASSERT_EQ(batch->SccRefreshTarget(kKelpIncrementalRebuild), S_OK);
  EXPECT_EQ(environment.painterState, &painter);
  EXPECT_TRUE(lastCompile(Compiler::kNoInformationMessages) && !lastCompile(Compiler::kNoObsoleteMessages));
  // The painter is a local variable, so the environment must stop pointing to it before the test
  // returns.
  environment.painterState = nullptr;
  batch->SccClose();
}

TEST_F(BatchTargetRefresh, NamesItsSettingsAndRebuildsAsAsked) {
  // When both refresh flags are given, REFRESH ALL wins. With neither, the choice is marked as
  // implicit: out of date for 0, but all for import only. The rows share one connection, so each
  // call must replace the settings of the one before.
  const struct {
    UINT flags;
    const char* line;
    bool importOnly;
  } settings[] = {
      {0, "Target settings: REFRESH OUT OF DATE (Implicit) \r\n", false},
      {kKelpRefreshAll | kKelpRefreshOutOfDate, "Target settings: REFRESH ALL \r\n", false},
      {kKelpRefreshOutOfDate | kKelpExcludeCheckout,
       "Target settings: REFRESH OUT OF DATE \r\nNOTE: Out of date processing will compare the KWL source "
       "with "
       "objects on local project path.  |  EXCLUDE CHECKOUT \r\n",
       false},
      {kKelpImportOnly, "Target settings: IMPORT ONLY | REFRESH ALL (Implicit)\r\n", true},
  };
  const auto batch = Targeted();
  for (const auto& row : settings) {
    scc_.TakeLog();
    EXPECT_EQ(SetTarget(batch, row.flags), S_OK) << row.flags;
    EXPECT_THAT(scc_.TakeLog(), HasSubstr(row.line));
    EXPECT_EQ(FetchValue(batch, &IKelpSourceControl::IsImportOnly), row.importOnly);
  }

  // An unknown mode such as 7 is not refused: the log names no mode, and the rebuild runs as
  // MIGRATE.
  const struct {
    int mode;
    const char* text;
    const char* rebuild;
  } modes[] = {
      {kKelpFullRebuild, "Full Rebuild ", "FULL"},
      {kKelpIncrementalRebuild, "Incremental Rebuild ", "INCREMENTAL"},
      {kKelpMigrateRebuild, "Migrate and Full Rebuild ", "MIGRATE"},
      {7, "", "MIGRATE"},
  };
  // The last row above left the connection on import only, so the target is set again before the
  // rebuilds.
  ASSERT_EQ(SetTarget(batch, kKelpRefreshAll), S_OK);
  for (const auto& row : modes) {
    scc_.TakeLog();
    EXPECT_EQ(batch->SccRefreshTarget(row.mode), S_OK) << row.mode;
    EXPECT_THAT(scc_.TakeLog(),
                AllOf(HasSubstr(std::string("KWKELP_SccRefreshTarget. ") + row.text + "\r\n"),
                      HasSubstr(Format("Calling cm_rebuild_application(CM_REBUILD_%s).", row.rebuild))));
  }
  batch->SccClose();
}

TEST_F(BatchTargetRefresh, RefusesATargetThatItCannotTrust) {
  const auto batch = Connected(info_);
  // The order of the rows matters. The first needs a folder that does not hold the target file
  // yet, and later rows fetch it. What a row publishes stays in the archive until the next row
  // publishes over it.
  const struct {
    const char* story;
    std::function<void()> arrange;
    UINT flags;
    HRESULT result;
    const char* line;
  } cases[] = {
      {"missing on disk", [] {}, kKelpImportOnly, kKelpTargetNotFetched, "Target file not found: "},
      {"not fetched", [] { host::SetProviderResult("SccGet", SccResult::NonSpecificError); }, 0,
       kKelpTargetNotFetched, "Unable to get latest version of "},
      {"damaged", [&] { bob().CheckIn(kTarget, "appname \"shop\" applib \"shop.kwl\""); }, 0,
       kKelpTargetUnreadable, "Unable to obtain required information from the target file."},
      {"application name with a folder", [&] { PublishTarget("..\\..\\shop", "shop.kwl"); }, 0,
       kKelpTargetUnreadable, "Unable to obtain required information"},
      {"application library outside the project",
       [&] { PublishTarget("shop", "shop.kwl", "..\\\\elsewhere.kwl"); }, 0, kKelpTargetUnreadable,
       "Unable to obtain required information"},
      {"library outside the project", [&] { PublishTarget("shop", "shop.kwl;..\\elsewhere.kwl"); }, 0,
       kKelpLibraryNotCreated, "Library outside the local project path left out: "},
      {"absolute library", [&] { PublishTarget("shop", "shop.kwl;" + TestPath() + ".scc\\abs.kwl"); }, 0,
       kKelpLibraryNotCreated, "Library outside the local project path left out: "},
      {"device as a library", [&] { PublishTarget("shop", "shop.kwl;com1"); }, 0, kKelpLibraryNotCreated,
       "Library outside the local project path left out: "},
  };
  for (const auto& row : cases) {
    row.arrange();
    scc_.TakeLog();
    EXPECT_EQ(SetTarget(batch, row.flags), row.result) << row.story;
    EXPECT_THAT(scc_.TakeLog(), HasSubstr(row.line)) << row.story;
    // Lifts the failing SccGet of the second row; otherwise the rows after it would stop at the
    // fetch and never reach their own check.
    host::ResetProvider();
  }
  // Being refused is not enough: none of the names that point outside the project may have left a
  // source or a library there.
  EXPECT_FALSE(PathExists(TestPath("..\\shop.sra")) || PathExists(TestPath("..\\elsewhere.kwl")) ||
               PathExists(TestPath("..\\elsewhere.sra")) || PathExists(TestPath() + ".scc\\abs.kwl"));

  // Nothing to refresh before a target is set, nor without a connection.
  const auto fresh = Connected(info_);
  EXPECT_EQ(fresh->SccRefreshTarget(kKelpIncrementalRebuild), kKelpNoApplication);
  const char* util[] = {"util.kwl"};
  EXPECT_EQ(fresh->SccExcludeLibraryList(1, util), kKelpNotInRefreshList);
  KelpConnectInfo unconnected = Info();
  EXPECT_EQ(Create(unconnected)->SccRefreshTarget(kKelpIncrementalRebuild), kKelpNoOperations);
  batch->SccClose();
  fresh->SccClose();
}

TEST_F(BatchTargetRefresh, LeavesOutExcludedLibraries) {
  const auto batch = Targeted();
  // One empty name, or a count of zero, refuses the whole call. That shop.kwl was not excluded on
  // the way shows at the end, where it still receives w_main.srw.
  const char* bad[] = {"shop.kwl", ""};
  EXPECT_EQ(batch->SccExcludeLibraryList(2, bad), kKelpBadLibraryNames);
  EXPECT_EQ(batch->SccExcludeLibraryList(0, bad), kKelpBadLibraryNames);
  scc_.TakeLog();
  // Taken against the current folder, whatever its case.
  const std::string util = TestPath("UTIL.KWL");
  // The unknown name decides the result, but the known one is excluded all the same, so a caller
  // that gets kKelpNotInRefreshList may still have changed the list.
  const char* names[] = {util.c_str(), "nowhere.kwl"};
  EXPECT_EQ(batch->SccExcludeLibraryList(2, names), kKelpNotInRefreshList);
  EXPECT_THAT(scc_.TakeLog(), AllOf(HasSubstr(ToLower(util) + " excluded."),
                                    HasSubstr("nowhere.kwl not found in library refresh list.")));
  ASSERT_EQ(batch->SccRefreshTarget(kKelpIncrementalRebuild), S_OK);
  EXPECT_THAT(EntryNames("util.kwl"), Not(Contains("w_util.srw")));
  EXPECT_THAT(EntryNames("shop.kwl"), Contains("w_main.srw"));
  batch->SccClose();
}

TEST_F(BatchTargetRefresh, ExcludesALibraryThatTheTargetNamesTwice) {
  for (const char* libraries : {"shop.kwl;util.kwl;util.kwl", "shop.kwl;util.kwl;.\\UTIL.KWL"}) {
    PublishTarget("shop", libraries);
    const auto batch = Connected(info_);
    Texts listed;
    ASSERT_EQ(SetTarget(batch, kKelpRefreshAll, &listed), S_OK) << libraries;
    EXPECT_THAT(listed, ElementsAre(ToLower(TestPath("shop.kwl")), ToLower(TestPath("util.kwl"))));
    const char* util[] = {"util.kwl"};
    // A single exclusion must remove the library completely. If a repeat stayed in the list, the
    // refresh would still fetch util.kwg and import w_util.srw.
    EXPECT_EQ(batch->SccExcludeLibraryList(1, util), S_OK) << libraries;
    host::TakeProviderJournal();
    ASSERT_EQ(batch->SccRefreshTarget(kKelpIncrementalRebuild), S_OK) << libraries;
    EXPECT_THAT(Fetched(),
                AllOf(Contains("w_main.srw"), Not(Contains("util.kwg")), Not(Contains("w_util.srw"))))
        << libraries;
    EXPECT_THAT(EntryNames("util.kwl"), IsEmpty()) << libraries;
    batch->SccClose();
  }
}

TEST_F(BatchTargetRefresh, NeverImportsAFailedFetchNorTouchesACheckOut) {
  scc_.Self().CheckOut("w_util.srw");
  // Stands for the user's own edit of the checked-out file. The marker ii_mine must still be on
  // disk after both refreshes.
  MakeFile("w_util.srw", Window("w_util", "integer ii_mine\r\n"));
  const auto batch = Targeted(kKelpRefreshOutOfDate | kKelpExcludeCheckout);
  // The map files are fetched first, then "w_main.srw".
  host::SetProviderResult("SccGet", SccResult::NonSpecificError, 3);
  // Puts an older file where the failed fetch should have written. A refresh that went by the
  // presence of a file would import ii_stale and record a version for it.
  MakeFile("w_main.srw", Window("w_main", "integer ii_stale\r\n"));
  EXPECT_EQ(batch->SccRefreshTarget(kKelpIncrementalRebuild), kKelpFailed);
  EXPECT_THAT(EntryNames("shop.kwl"), Not(Contains("w_main.srw")));
  EXPECT_EQ(Version("shop.kwl", "w_main.srw"), "");
  EXPECT_THAT(FileText("w_main.srw"), testing::Optional(HasSubstr("ii_stale")));
  EXPECT_THAT(FileText("w_util.srw"), testing::Optional(HasSubstr("ii_mine")));
  EXPECT_THAT(EntryNames("util.kwl"), Not(Contains("w_util.srw")));
  EXPECT_THAT(scc_.TakeLog(), HasSubstr("Unable to retrieve " + ToLower(TestPath("w_main.srw"))));

  // Without the statuses a check-out cannot be told apart, so nothing is fetched.
  host::SetProviderResult("SccQueryInfoEx", SccResult::NonSpecificError, 1);
  host::SetProviderResult("SccQueryInfo", SccResult::NonSpecificError, 1);
  host::TakeProviderJournal();
  EXPECT_EQ(batch->SccRefreshTarget(kKelpIncrementalRebuild), kKelpFailed);
  EXPECT_THAT(Fetched(), Not(Contains("w_main.srw")));
  EXPECT_THAT(FileText("w_util.srw"), testing::Optional(HasSubstr("ii_mine")));
  batch->SccClose();
}

TEST_F(BatchTargetRefresh, DeletesNoFileThatTheUserHadOrHasCheckedOut) {
  const std::string application = "global type shop from application\r\nend type\r\n";
  // The file is there before the target is set, so it is the user's own. The bootstrap may import
  // it but must not delete it, even with deleteFetchedFiles on.
  MakeFile("shop.sra", application);
  // Check-outs are not excluded here, so the entry is imported from the user's file, yet that file
  // stays. Only w_main.srw, which the refresh itself brought to disk, is removed.
  scc_.Self().CheckOut("w_util.srw");
  const auto batch = Targeted(kKelpRefreshAll);
  EXPECT_THAT(EntryNames("shop.kwl"), Contains("shop.sra"));
  EXPECT_EQ(FileText("shop.sra"), application);

  ASSERT_EQ(batch->SccRefreshTarget(kKelpIncrementalRebuild), S_OK);
  EXPECT_THAT(EntryNames("util.kwl"), Contains("w_util.srw"));
  EXPECT_TRUE(PathExists(TestPath("w_util.srw")));
  EXPECT_FALSE(PathExists(TestPath("w_main.srw")));
  batch->SccClose();
}

TEST_F(BatchTargetRefresh, TakesNoMapFileEntryOutsideTheProject) {
  // The folder's path is the project path with ".scc" added. For a project C:\p this is C:\p.scc,
  // which begins with the same characters, so a comparison that ignores the folder boundary would
  // take it as inside.
  const std::string outside = TestPath() + ".scc\\outside.srw";
  MakeFile(outside, Window("outside"));
  // The odd records reach outside by a full path and by a relative one, name the device nul, and
  // name a stream of a valid file. Only the first record may be used.
  PublishMap("shop.kwg", {{"w_main.srw", "shop.kwl"},
                          {outside, "shop.kwl"},
                          {"..\\" + std::string(FileNameOf(TestPath())) + ".scc\\outside.srw", "shop.kwl"},
                          {"nul", "shop.kwl"},
                          {"w_main.srw:stream", "shop.kwl"}});
  const auto batch = Targeted(kKelpRefreshAll);
  host::TakeProviderJournal();
  ASSERT_EQ(batch->SccRefreshTarget(kKelpIncrementalRebuild), S_OK);
  // The comparison is exact, so a refused record shows up neither as a fetch of its own nor as a
  // second fetch of w_main.srw.
  EXPECT_THAT(Fetched(), testing::UnorderedElementsAre("shop.kwg", "util.kwg", "w_main.srw", "w_util.srw"));
  EXPECT_THAT(EntryNames("shop.kwl"), Not(Contains("outside.srw")));
  EXPECT_TRUE(PathExists(outside));
  batch->SccClose();
}

TEST_F(BatchTargetRefresh, RefreshesTheOtherLibrariesWhenAMapFileIsCut) {
  // The text stops inside the first record, so the map file can be fetched but not read.
  bob().CheckIn("util.kwg", "@begin Objects\r\n \"w_ut");
  const auto batch = Targeted(kKelpRefreshAll);
  scc_.TakeLog();
  // A target may list libraries that are not under source control, so this is no failure.
  EXPECT_EQ(batch->SccRefreshTarget(kKelpIncrementalRebuild), S_OK);
  EXPECT_THAT(scc_.TakeLog(), AllOf(HasSubstr("Unable to process map file: " + ToLower(TestPath("util.kwg"))),
                                    HasSubstr(ToLower(TestPath("util.kwl")) + " cannot be refreshed.")));
  EXPECT_THAT(EntryNames("util.kwl"), Not(Contains("w_util.srw")));
  EXPECT_THAT(EntryNames("shop.kwl"), Contains("w_main.srw"));
  batch->SccClose();
}

TEST_F(BatchTargetRefresh, KeepsTheSourceOfWhatCouldNotBeImported) {
  // This is the second revision of the file, hence the 1.2 expected below.
  bob().CheckIn("w_util.srw", "not an object at all");
  const auto batch = Targeted(kKelpRefreshAll);
  EXPECT_EQ(batch->SccRefreshTarget(kKelpIncrementalRebuild), kKelpFailed);
  // A source that failed to compile is kept on disk, while that of the window that went through is
  // removed as usual.
  EXPECT_TRUE(PathExists(TestPath("w_util.srw")));
  EXPECT_FALSE(PathExists(TestPath("w_main.srw")));
  // The library took the source that does not compile, and keeps its revision with it.
  EXPECT_EQ(EntryText("util.kwl", "w_util.srw"), "not an object at all");
  EXPECT_EQ(Version("util.kwl", "w_util.srw"), "1.2");
  EXPECT_THAT(scc_.TakeLog(), HasSubstr("Errors encountered during import/compile.  Check SMS log."));

  // The same for an application that the bootstrap cannot build.
  bob().Add("broken.sra", "not an application");
  // The new application shares shop.kwl with the old one, but its source cannot be built, so
  // setting the target ends with no application.
  PublishTarget("broken", "shop.kwl");
  EXPECT_EQ(SetTarget(batch, 0), kKelpNoApplication);
  EXPECT_TRUE(PathExists(TestPath("broken.sra")));
  batch->SccClose();
}

TEST_F(BatchTargetRefresh, ImportsWhatLiesOnDiskWithoutAskingTheProvider) {
  {
    const auto first = Targeted(kKelpRefreshAll);
    // The import below works from what this refresh leaves on disk, so the fetched files must not
    // be deleted this time.
    info_.deleteFetchedFiles = FALSE;
    ASSERT_EQ(first->SccRefreshTarget(kKelpIncrementalRebuild), S_OK);
    first->SccClose();
  }
  info_.deleteFetchedFiles = TRUE;
  // The file has to be writable before the local text can replace it.
  SetReadOnly(TestPath("w_main.srw"), false);
  MakeFile("w_main.srw", Window("w_main", "integer ii_local\r\n"));
  const auto batch = Connected(info_);
  ASSERT_EQ(SetTarget(batch, kKelpImportOnly), S_OK);
  host::TakeProviderJournal();
  ASSERT_EQ(batch->SccRefreshTarget(kKelpIncrementalRebuild), S_OK);
  // Not even the map files are asked for: import only reads them from disk as well.
  EXPECT_THAT(Fetched(), IsEmpty());
  EXPECT_THAT(*EntryText("shop.kwl", "w_main.srw"), HasSubstr("ii_local"));
  // Deleting is switched on again, but this refresh fetched nothing, so there is nothing that it
  // may delete.
  EXPECT_TRUE(PathExists(TestPath("w_main.srw")));
  batch->SccClose();
}

/// One case for each kind of call and each time of its failure, so that each stays inside a test's time.
struct FaultCase {
  CallKind kind;
  FaultTiming timing;
};

// Declared ahead of its definition because PrintTo below already needs it.
std::string FaultCaseName(const testing::TestParamInfo<FaultCase>& info);
// GoogleTest finds this function by the type of its argument and uses it to show the parameter in
// messages. The index 0 is a filler, since the name is built from the parameter alone.
void PrintTo(const FaultCase& fault, std::ostream* out) { *out << FaultCaseName({fault, 0}); }

class BatchTargetRefreshFault : public BatchTargetRefresh, public testing::WithParamInterface<FaultCase> {
 protected:
  // Runs the story over the faults of the kind and timing that the current parameter names.
  void ForEachFault(const std::function<void(Fault&)>& story) {
    ForEveryFault(GetParam().kind, GetParam().timing, story);
  }

  /// Whatever became of the call, the environment's record names no block that it did not name before.
  static void ExpectNoBlockNamed() { EXPECT_EQ(sys_GetEnvironment()->painterState, nullptr); }
};

TEST_P(BatchTargetRefreshFault, NeverLeavesAVersionWithoutItsSourceNorFailsInSilence) {
  const auto batch = Targeted(kKelpRefreshAll);
  // A clean refresh comes first, so that the library holds a source and its version that a fault
  // could then tear apart.
  ASSERT_EQ(batch->SccRefreshTarget(kKelpIncrementalRebuild), S_OK);
  // The entry holds the source of the revision that its library records, if any.
  const auto expectPaired = [&](const std::string& log) {
    const std::string version = Version("shop.kwl", "w_main.srw");
    // Having no version is allowed: the entry then counts as out of date and the next refresh
    // fetches it again.
    if (version.empty()) return;
    const host::ArchivedFile archived = scc_.archive().Find("w_main.srw").value();
    // The number after the dot counts from one and the list from zero: version "1.3" gives 3 and
    // is compared with revisions[2].
    const std::size_t revision = std::stoul(version.substr(version.find('.') + 1));
    ASSERT_LE(revision, archived.revisions.size()) << version;
    EXPECT_EQ(EntryText("shop.kwl", "w_main.srw"), archived.revisions[revision - 1].bytes) << log;
  };
  int round = 0;
  ForEachFault([&](Fault& fault) {
    // Every round checks in a text of its own, so the source in the library shows which revision
    // it came from, and an old text cannot pass for the latest.
    const std::string latest = Window("w_main", Format("integer ii_round%d\r\n", ++round));
    bob().CheckIn("w_main.srw", latest);
    scc_.TakeLog();
    const HRESULT result = fault.During([&] { return batch->SccRefreshTarget(kKelpIncrementalRebuild); });
    const std::string log = scc_.TakeLog();
    ExpectNoBlockNamed();
    SCOPED_TRACE(Format("round %d\n", round) + log);
    const bool isLogged =
        log.find("Unable to") != std::string::npos || log.find("Errors encountered") != std::string::npos;
    // If no call failed in this round, the refresh has no excuse and must succeed.
    if (!fault.happened()) {
      EXPECT_EQ(result, S_OK);
    }
    // The log file lies on the failing disk: where every later file call fails, the result alone tells.
    const bool mayLoseLog = GetParam().kind == CallKind::File && fault.persists();
    if (result != S_OK) {
      // Callers see failure as a negative result, so a positive code would be taken for success.
      EXPECT_LT(result, 0);
      EXPECT_TRUE(isLogged || mayLoseLog);
    }
    // A library whose map file cannot be had is only logged, as batch callers expect, and a map file whose
    // status cannot be had is read as it lies on disk. Any other failing provider call fails the refresh.
    const bool isMapFileFault = log.find("Unable to process map file") != std::string::npos ||
                                log.find("ERROR Status2002") != std::string::npos;
    if (GetParam().kind == CallKind::Provider && fault.happened() && !isMapFileFault) {
      EXPECT_LT(result, 0);
    }

    // A library call that fails after its effect leaves what it did: only an entry whose import failed, or
    // whose version could not be read back, ends without a version.
    if (Version("shop.kwl", "w_main.srw").empty() && GetParam().kind == CallKind::Library &&
        GetParam().timing == FaultTiming::AfterEffect) {
      EXPECT_TRUE(log.find("Errors encountered during import/compile") != std::string::npos ||
                  (fault.persists() && log.find("Unable to record the versions") != std::string::npos));
    }
    expectPaired(log);
    // Recovery is tried only after a lasting fault that made the refresh fail. By now the fault is
    // over, and the same connection must be able to finish without setting the target again.
    if (!fault.persists() || result == S_OK) return;

    // Once the fault is over, the next refresh brings the entry up to date.
    EXPECT_EQ(batch->SccRefreshTarget(kKelpIncrementalRebuild), S_OK) << scc_.TakeLog();
    EXPECT_EQ(EntryText("shop.kwl", "w_main.srw"), latest);
    expectPaired(scc_.TakeLog());
  });
  batch->SccClose();
}

TEST_P(BatchTargetRefreshFault, SettingTheTargetNeverFailsInSilence) {
  const auto batch = Connected(info_);
  // The story puts nothing back between rounds, so later rounds may meet libraries and files that
  // earlier ones made. Setting the target has to cope with both.
  ForEachFault([&](Fault& fault) {
    scc_.TakeLog();
    const HRESULT result = fault.During([&] { return SetTarget(batch, 0); });
    const std::string log = scc_.TakeLog();
    ExpectNoBlockNamed();
    if (result == S_OK) return;
    EXPECT_LT(result, 0);
    // The log file lies on the failing disk: where every later file call fails, the result alone tells.
    if (GetParam().kind != CallKind::File || !fault.persists()) {
      // Any one of these words will do, because the message depends on which step the fault
      // struck.
      EXPECT_THAT(log, testing::AnyOf(HasSubstr("Unable"), HasSubstr("ERROR"), HasSubstr("not found"),
                                      HasSubstr("outside")))
          << log;
    }
    if (!fault.persists()) return;
    // No new connection is made: a failed attempt must leave this one fit for another.
    EXPECT_EQ(SetTarget(batch, 0), S_OK) << "setting the target again finishes\n" << scc_.TakeLog();
  });
  batch->SccClose();
}

std::string FaultCaseName(const testing::TestParamInfo<FaultCase>& info) {
  // The kind's number is the index, so the names must follow the order of CallKind, and the cases
  // below may use only kinds that have a name here. The suffix keeps names apart where a kind is
  // run with both timings, as in "File" and "FileAfterEffect".
  constexpr const char* kNames[] = {"File", "Library", "Provider", "Allocation"};
  return std::string(kNames[static_cast<int>(info.param.kind)]) +
         (info.param.timing == FaultTiming::AfterEffect ? "AfterEffect" : "");
}

// Each case becomes a test of its own for both stories above. Library and file calls are also
// failed after they took effect, when the work is done but reported as failed; provider calls are
// failed only before.
INSTANTIATE_TEST_SUITE_P(EachKind, BatchTargetRefreshFault,
                         testing::Values(FaultCase{CallKind::Provider, FaultTiming::BeforeEffect},
                                         FaultCase{CallKind::Library, FaultTiming::BeforeEffect},
                                         FaultCase{CallKind::File, FaultTiming::BeforeEffect},
                                         FaultCase{CallKind::Library, FaultTiming::AfterEffect},
                                         FaultCase{CallKind::File, FaultTiming::AfterEffect}),
                         FaultCaseName);

}  // namespace
