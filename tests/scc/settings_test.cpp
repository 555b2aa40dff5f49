/*
 * Checks that settings written to a workspace are stored, reach a connection that is already open,
 * and are refused when the workspace file is read-only. A second group of tests covers what makes
 * a target editable and what the two source IO objects do with the read-only attribute. Both
 * groups use the SccTest fixture under another name, and tests that need a live connection call
 * Open() first.
 */
#include "api/source_io.h"
#include "base/files.h"
#include "base/scc_access.h"
#include "tests/scc/scc_test.h"

namespace {

using Settings = SccTest;

TEST_F(Settings, AWorkspaceHasSourceControlExactlyWhileAProviderIsStored) {
  OpenWorkspace(MakeWorkspace("plain.kww"));
  UB_InterfacePtr<ISccSourceControl> made;
  EXPECT_EQ(KW_GetSourceControl(nullptr, made.put()), E_INVALIDARG);
  EXPECT_EQ(KW_GetSourceControl(services(), made.put()), E_FAIL);
  EXPECT_EQ(KW_CreateSourceControl(services(), made.put()), E_FAIL);
  Scc_WriteLogSettings({});
  EXPECT_FALSE(KW_IsSourceControlConfigured(&environment()));

  // Naming a provider is what configures source control; the log settings written before were not
  // enough. The trailing backslash of the root is dropped.
  EXPECT_TRUE(Scc_WriteConnectionSettings({.provider = "Any", .localRoot = "d:\\work\\"}));
  ASSERT_EQ(KW_CreateSourceControl(services(), made.put()), S_OK);
  EXPECT_EQ(FetchText(Query<ISccSettings>(made), &ISccSettings::GetLocalRoot), "d:\\work");
  EXPECT_EQ(RefreshStateOf(made.get()), SccRefreshState::None);

  // The second pass removes a connection that is already gone, which also succeeds.
  for (int times = 0; times < 2; ++times) EXPECT_TRUE(Scc_WriteConnectionSettings({.provider = "(NONE)"}));
  EXPECT_FALSE(KW_IsSourceControlConfigured(&environment()));
}

TEST_F(Settings, AreStoredAndReachTheLiveConnection) {
  SetSccProfile("sccloglevel", 2);
  CSccSettings& live = Open().settings();
  EXPECT_EQ(live.logLevel(), 2);

  Scc_WriteLogSettings({.logging = FALSE, .delGenFiles = FALSE, .refreshRate = 601, .clobberFiles = TRUE});
  EXPECT_EQ(live.logLevel(), 0);
  // The 601 is not taken over: the rate reads as 5, the default.
  EXPECT_EQ(FetchValue(&live, &ISccSettings::GetRefreshRate), 5);
  EXPECT_TRUE(FetchValue(&live, &ISccSettings::GetClobberFiles));
  EXPECT_FALSE(Scc_DeleteTempFile(session(), MakeFile("kept.srw").c_str()));
  EXPECT_EQ(Scc_ReadLogSettings(TestPath("test.kww").c_str())->logFile, "");

  live.SetLogFile(UB_MakeString("other.log").get());
  EXPECT_EQ(live.logLevel(), 2);

  // Settings written for another workspace leave the live connection alone; without a path they go
  // to the open one.
  EXPECT_TRUE(Scc_WriteConnectionSettings({"Other", "dave"}, MakeWorkspace("other.kww").c_str()));
  EXPECT_EQ(live.connectInfo().userId, "alice");
  EXPECT_TRUE(Scc_WriteConnectionSettings({"Other", "dave"}));
  EXPECT_EQ(live.connectInfo().userId, "dave");
}

TEST_F(Settings, AConnectionThatCannotBeStoredIsReported) {
  Open();
  SetReadOnly(TestPath("test.kww"), true);
  EXPECT_FALSE(KW_IsWorkspaceEditable(services()));
  EXPECT_FALSE(Scc_WriteConnectionSettings({"Other"}));
  EXPECT_FALSE(Scc_WriteConnectionSettings({"(None)"}));
}

TEST_F(Settings, AreAnObjectOfTheirOwnAndARefusalLeavesThePointerAlone) {
  const auto settings = Query<ISccSettings>(Open().identity());
  // Any non-null value would do, as long as the refused queries leave it unchanged.
  void* untouched = this;
  EXPECT_EQ(settings->QueryInterface(ISccSourceControl::kIid, &untouched), E_NOINTERFACE);
  EXPECT_EQ(manager().QueryInterface(ISourceIO::kIid, &untouched), E_NOINTERFACE);
  EXPECT_EQ(untouched, this);
}

using Editability = SccTest;

TEST_F(Editability, AControlledTargetNeedsACheckOutAndAnyOtherOnlyAWritableFile) {
  const std::string target = TestPath("app.kwt");
  Open();
  const auto isEditable = [&] { return KW_IsTargetEditable(services(), UB_MakeString(target).get()); };
  EXPECT_TRUE(isEditable());

  scc_.Self().client().Add(target);
  // Writable but not checked out, which is not enough for a controlled target. Further down,
  // checked out but read-only is not enough either.
  SetReadOnly(target, false);
  EXPECT_FALSE(isEditable());
  scc_.Self().CheckOut(target);
  EXPECT_TRUE(isEditable());
  SetReadOnly(target, true);
  EXPECT_FALSE(isEditable());
}

TEST_F(Editability, SourceIOChangesOnlyTheReadOnlyAttribute) {
  UB_InterfacePtr<ISourceIO> io;
  ASSERT_EQ(KW_CreateSourceIOFile(io.put()), S_OK);
  const std::string file = MakeFile("a.txt");
  const DWORD before = GetFileAttributesA(file.c_str());
  BOOL readOnly = TRUE;
  // A missing file counts as writable, but its attribute cannot be set.
  EXPECT_EQ(io->IsReadOnly("missing.txt", nullptr, &readOnly), S_OK);
  EXPECT_FALSE(readOnly);
  EXPECT_EQ(io->SetReadOnly("missing.txt", nullptr, TRUE), E_FAIL);
  EXPECT_EQ(io->SetReadOnly(file.c_str(), nullptr, TRUE), S_OK);
  EXPECT_EQ(GetFileAttributesA(file.c_str()), before | FILE_ATTRIBUTE_READONLY);

  ASSERT_EQ(KW_CreateSourceIOKWL(services(), io.put()), S_OK);
  EXPECT_EQ(io->SetReadOnly(file.c_str(), nullptr, FALSE), E_FAIL);
}

}  // namespace
