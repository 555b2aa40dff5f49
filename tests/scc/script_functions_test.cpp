/*
 * Calls the kl_ script functions through a ScriptCall, which holds arguments and references by
 * position from 0, and checks the result number, the null flag and the references written. A test
 * starts from the unconfigured plain.kww or from a workspace connected through Open().
 * Scc_ReadConnectionSettings then tells a stored connection from a temporary one. Functions that
 * connect by themselves are followed in the provider journal, which is emptied whenever it is
 * taken, so the order of takes and calls matters.
 */
#include "base/files.h"
#include "base/text.h"
#include "host/vizi90/script_call.h"
#include "scc/settings/workspace_settings.h"
#include "tests/scc/scc_test.h"

extern "C" {
ScriptFunction kl_getsourcecontrolinfo, kl_setsourcecontrolinfo, kl_getsourceproviders, kl_getsourcedtargets,
    kl_getsourceprojectpath, kl_issourceconnected, kl_issourcecontrolledwebtarget, kl_getsourcedworkspaces,
    kl_isworkspaceeditable;
}

namespace {

using host::ScriptCall;
using testing::Contains;

class ScriptFunctions : public SccTest {
 protected:
  /// The fourteen settings by reference, as the setup dialog passes them.
  static ScriptCall SettingsReferences() {
    ScriptCall call;
    // Indexes 0 to 4 and 6 are texts, the rest numbers. The odd start values, "untouched" and 77,
    // tell a reference that was written from one that was left alone.
    for (int index = 0; index < 14; ++index)
      if (index < 5 || index == 6)
        call.TextReference("untouched");
      else
        call.NumberReference(77);
    return call;
  }

  /// The connection of the rig, for a function that connects by itself.
  ScriptCall& ConnectionTexts(ScriptCall& call) const {
    // These five texts take indexes 0 to 4, so what a test appends starts at index 5.
    return call.Text(host::kProviderName)
        .Text("alice")
        .Text(scc_.archive().folder())
        .Text("")
        .Text(TestPath());
  }
};

TEST_F(ScriptFunctions, ReadTheDefaultsOfAnUnconfiguredWorkspace) {
  OpenWorkspace(MakeWorkspace("plain.kww"));
  ScriptCall call = SettingsReferences();
  EXPECT_EQ(call.Run(kl_getsourcecontrolinfo), 1);
  // With nothing configured the result is -1, yet the local root, the log file and the numbers are
  // still filled with defaults.
  EXPECT_EQ(call.resultNumber(), -1);
  EXPECT_FALSE(call.isResultNull());
  EXPECT_EQ(call.TextAt(0), "untouched");
  EXPECT_EQ(call.TextAt(3), "untouched");
  EXPECT_EQ(call.TextAt(4), TestPath());
  EXPECT_EQ(call.TextAt(6), TestPath() + "\\kwsms.log");
  const std::pair<std::size_t, int> numbers[] = {{5, 1},  {7, 1},  {8, 0},  {9, 0},
                                                 {10, 1}, {11, 5}, {12, 0}, {13, 0}};
  for (const auto& [index, value] : numbers) EXPECT_EQ(call.NumberAt(index), value) << index;
}

TEST_F(ScriptFunctions, StoreAndReadBackTheSettingsOfTheSetupDialog) {
  OpenWorkspace(MakeWorkspace("plain.kww"));
  ScriptCall store;
  store.Text(host::kProviderName).Text("carol").Text("proj").Text("aux").Text(TestPath() + "\\");
  // Indexes 5 to 13, with the log file at 6 as the one text among numbers. The 9 lands on index 11
  // and comes back below as the refresh rate.
  store.Number(1)
      .Text(TestPath("kw.log"))
      .Number(1)
      .Number(1)
      .Number(0)
      .Number(0)
      .Number(9)
      .Number(1)
      .Number(1);
  EXPECT_EQ(store.Run(kl_setsourcecontrolinfo), 1);
  EXPECT_EQ(store.resultNumber(), 0);
  EXPECT_EQ(Scc_ReadConnectionSettings()->localRoot, TestPath());
  EXPECT_THAT(OutputLines(host::kRequestsTab), ElementsAre("Set up source control of plain"));

  const auto log = Scc_ReadLogSettings();
  EXPECT_EQ(log->refreshRate, 9);
  EXPECT_EQ(log->logFile, TestPath("kw.log"));
  EXPECT_TRUE(log->clobberFiles);

  // The provider in other letters is no change; another project is one.
  ScriptCall again;
  again.Text(ToUpper(host::kProviderName)).Text("carol").Text("other").Text("aux").Text(TestPath());
  again.Number(1).Text(std::nullopt).Number(0).Number(1).Number(0).Number(0).Number(9).Number(1).Number(1);
  again.Run(kl_setsourcecontrolinfo);
  EXPECT_EQ(again.resultNumber(), 0);
  // The log file was passed as null, which makes the result null although its number is 0 and the
  // change was announced. A null result therefore does not mean failure.
  EXPECT_TRUE(again.isResultNull());
  EXPECT_THAT(OutputLines(host::kRequestsTab),
              ElementsAre("Set up source control of plain", "Source project of plain: other for carol"));
}

TEST_F(ScriptFunctions, ReadTheSettingsOfAConnectedWorkspace) {
  Open();
  ScriptCall read = SettingsReferences();
  read.Run(kl_getsourcecontrolinfo);
  ASSERT_EQ(read.resultNumber(), 0);
  EXPECT_EQ(read.TextAt(0), host::kProviderName);
  EXPECT_EQ(read.TextAt(1), "alice");
  EXPECT_EQ(read.TextAt(2), scc_.archive().folder());
  EXPECT_EQ(read.TextAt(3), "");
  EXPECT_EQ(read.TextAt(4), TestPath());
  EXPECT_EQ(read.TextAt(6), scc_.logFile());
  EXPECT_EQ(read.NumberAt(11), 5);
}

TEST_F(ScriptFunctions, StoreNothingWithoutAProviderOrAWritableWorkspace) {
  OpenWorkspace(MakeWorkspace("plain.kww"));
  ScriptCall call;
  call.Text(std::nullopt).Text("carol").Text("p").Text("").Text(std::nullopt);
  for (int index = 0; index < 9; ++index) call.Number(0);
  call.Run(kl_setsourcecontrolinfo);
  EXPECT_EQ(call.resultNumber(), -1);
  EXPECT_TRUE(call.isResultNull());
  EXPECT_FALSE(Scc_ReadConnectionSettings());

  // Now no argument is null, and the read-only workspace file is what stops the store. The result
  // is -1 again but not null: the null flag follows the arguments, not the failure.
  SetReadOnly(TestPath("plain.kww"), true);
  ScriptCall refused;
  refused.Text("Any").Text("carol").Text("p").Text("").Text("");
  for (int index = 0; index < 9; ++index) refused.Number(0);
  refused.Run(kl_setsourcecontrolinfo);
  EXPECT_EQ(refused.resultNumber(), -1);
  EXPECT_FALSE(refused.isResultNull());
  EXPECT_FALSE(Scc_ReadConnectionSettings());
}

TEST_F(ScriptFunctions, ListProvidersAndTheTargetsOfAProjectWithoutStoringTheConnection) {
  OpenWorkspace(MakeWorkspace("plain.kww"));
  ScriptCall providers;
  providers.ArrayReference();
  providers.Run(kl_getsourceproviders);
  EXPECT_EQ(providers.resultNumber(), 0);
  EXPECT_THAT(providers.ArrayAt(0), Contains(host::kProviderName));

  scc_.Self().Add("apps\\one.kwt");
  scc_.Self().Add("apps\\deep\\two.kwt");
  scc_.Self().Add("apps\\notes.txt");
  scc_.Self().Add("top.kwt");
  // Drops the calls made so far, so that the counts at the end cover the two listings below.
  host::TakeProviderJournal();

  ScriptCall folder;
  // The folder is index 5 and the array index 6. With "apps\" the listing stays in that one
  // folder: deep\two.kwt is left out, and notes.txt is no target.
  ConnectionTexts(folder).Text("apps\\").ArrayReference();
  folder.Run(kl_getsourcedtargets);
  EXPECT_EQ(folder.resultNumber(), 0);
  EXPECT_THAT(folder.ArrayAt(6), ElementsAre("one.kwt"));

  ScriptCall whole;
  // A null folder means the whole project, subfolders included; the names come back without their
  // folders.
  ConnectionTexts(whole).Text(std::nullopt).ArrayReference();
  whole.Run(kl_getsourcedtargets);
  EXPECT_EQ(whole.resultNumber(), 0);
  EXPECT_THAT(whole.ArrayAt(6), testing::UnorderedElementsAre("one.kwt", "two.kwt", "top.kwt"));

  EXPECT_FALSE(Scc_ReadConnectionSettings());
  const auto calls = TakeProviderCalls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "SccInitialize"),
            std::count(calls.begin(), calls.end(), "SccUninitialize"));
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "SccOpenProject"),
            std::count(calls.begin(), calls.end(), "SccCloseProject"));
}

TEST_F(ScriptFunctions, AFailedTemporaryConnectionOrListingGivesMinusOneAndIsClosed) {
  OpenWorkspace(MakeWorkspace("plain.kww"));
  // The first failure comes while connecting, the second after the project is open, so both ways
  // out must end in SccUninitialize.
  for (const char* failing : {"SccOpenProject", "SccPopulateList"}) {
    host::SetProviderResult(failing, SccResult::NonSpecificError);
    ScriptCall call;
    ConnectionTexts(call).Text(std::nullopt).ArrayReference();
    call.Run(kl_getsourcedtargets);
    EXPECT_EQ(call.resultNumber(), -1) << failing;
    EXPECT_TRUE(call.isResultNull()) << failing;
    const auto calls = TakeProviderCalls();
    EXPECT_THAT(calls, Contains(failing));
    EXPECT_THAT(calls, Contains("SccUninitialize")) << failing;
  }
  EXPECT_FALSE(Scc_ReadConnectionSettings());
}

TEST_F(ScriptFunctions, AProjectChoiceThatTheProviderCannotOfferGivesMinusOne) {
  OpenWorkspace(MakeWorkspace("plain.kww"));
  ScriptCall call;
  // Index 5 is a number, and the references 6 to 8 are the project, the aux project and the user.
  // Project and user are replaced by those of the connection even though the call fails.
  ConnectionTexts(call).Number(0).TextReference("p").TextReference("a").TextReference("u");
  call.Run(kl_getsourceprojectpath);
  EXPECT_EQ(call.resultNumber(), -1);
  EXPECT_EQ(call.TextAt(6), scc_.archive().folder());
  EXPECT_EQ(call.TextAt(8), "alice");
  EXPECT_THAT(TakeProviderCalls(), Contains("SccUninitialize"));
  EXPECT_FALSE(Scc_ReadConnectionSettings());
}

TEST_F(ScriptFunctions, AProjectThatTheUserPicksComesBackWholeAndOnlyANewOneCounts) {
  OpenWorkspace(MakeWorkspace("plain.kww"));
  // As long as the interface lets a provider write them, the aux path without its terminator.
  const std::string longProject = TestPath("p" + std::string(kSccPathLength - TestPath().size() - 2, 'p'));
  // One character over the limit, so the first row expects it back cut to kSccPathLength. The
  // project above is exactly at the limit and must come back whole.
  const std::string longAux(kSccPathLength + 1, 'a');
  // The second row picks the project already in use and the third picks none. Both give -1 and the
  // current project, so the result does not tell them apart.
  const struct {
    std::optional<std::string> picked;
    std::optional<std::string> aux;
    int result;
    std::string project;
    std::string auxProject;
  } cases[] = {
      {longProject, longAux, 0, longProject, longAux.substr(0, kSccPathLength)},
      {scc_.archive().folder(), std::nullopt, -1, scc_.archive().folder(), ""},
      {std::nullopt, std::nullopt, -1, scc_.archive().folder(), ""},
  };
  for (const auto& row : cases) {
    host::ProviderOptions options;
    options.pickedProject = row.picked;
    options.auxProject = row.aux;
    host::SetProviderOptions(options);
    ScriptCall call;
    ConnectionTexts(call).Number(0).TextReference("p").TextReference("a").TextReference("u");
    call.Run(kl_getsourceprojectpath);
    EXPECT_EQ(call.resultNumber(), row.result) << row.project;
    EXPECT_EQ(call.TextAt(6), row.project);
    EXPECT_EQ(call.TextAt(7), row.auxProject);
    EXPECT_EQ(call.TextAt(8), "alice");
  }
  EXPECT_FALSE(Scc_ReadConnectionSettings());
}

TEST_F(ScriptFunctions, TellWhetherTheWorkspaceIsConnectedAsAsked) {
  Open();
  const auto asked = [&](const std::string& provider, std::optional<std::string> project) {
    ScriptCall call;
    call.Text(provider).Text("alice").Text(std::move(project)).Text(TestPath());
    call.Run(kl_issourceconnected);
    return call.resultNumber();
  };
  EXPECT_EQ(asked(host::kProviderName, scc_.archive().folder()), 1);
  // The provider's name must match letter for letter here, while storing a connection ignores
  // case.
  EXPECT_EQ(asked(ToUpper(host::kProviderName), scc_.archive().folder()), 0);
  EXPECT_EQ(asked(host::kProviderName, std::nullopt), 0);

  ScriptCall editable;
  editable.Run(kl_isworkspaceeditable);
  EXPECT_EQ(editable.resultNumber(), 1);
}

TEST_F(ScriptFunctions, TellWhetherATargetIsAWebTargetAndDeleteOnlyWhatTheyFetched) {
  MakeTarget("archived.kwt", {"app.kwl"});
  // The target is made on disk to get its text for the archive. The local copy goes once the
  // workspace is open, so that the function finds it in the archive alone.
  const std::string archived = FileText("archived.kwt").value_or("");
  scc_.Self().Add("archived.kwt", archived);
  MakeWebTarget("site.kwt");
  Open();
  SetReadOnly(TestPath("archived.kwt"), false);
  RemoveFile(TestPath("archived.kwt"));
  const auto asked = [&](const std::string& target) {
    ScriptCall call;
    call.Text(target);
    call.Run(kl_issourcecontrolledwebtarget);
    return call.resultNumber();
  };
  ASSERT_FALSE(PathExists(TestPath("archived.kwt")));
  // The target has to be fetched to be looked into, and that copy must be gone afterwards. app.kwt
  // was there before the call and has to stay.
  EXPECT_EQ(asked("archived.kwt"), 0);
  EXPECT_FALSE(PathExists(TestPath("archived.kwt")));
  EXPECT_EQ(asked("app.kwt"), 0);
  EXPECT_TRUE(PathExists(TestPath("app.kwt")));
  EXPECT_EQ(asked("site.kwt"), 1);
  EXPECT_EQ(asked("nowhere.kwt"), -1);
}

TEST_F(ScriptFunctions, TheRetiredFunctionsLeaveTheResultUnset) {
  ScriptCall call;
  call.Text("x");
  // Run still gives 1, but the function sets no result, not even a null one, and does not read its
  // argument.
  EXPECT_EQ(call.Run(kl_getsourcedworkspaces), 1);
  EXPECT_EQ(call.result().flags, 0);
  EXPECT_EQ(call.readCount(), 0u);
}

}  // namespace
