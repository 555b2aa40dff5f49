#include "api/batch_source_control.h"
#include "base/files.h"
#include "base/scc_access.h"
#include "base/services.h"
#include "base/text.h"
#include "tests/scc/batch_test.h"

namespace {

using testing::Contains;

TEST_F(BatchSourceControl, ConnectsWithoutAWindowAndIsFoundThroughTheCallersContainer) {
  scc_.Colleague("bob").Add("w_main.srw", "from bob");
  KelpConnectInfo info = Info();
  const auto batch = Connected(info);
  EXPECT_EQ(FieldText(info.localProjectPath), ToLower(TestPath()));
  EXPECT_EQ(info.capabilities, static_cast<std::uint32_t>(host::CurrentProviderOptions()->capabilities));
  EXPECT_EQ(info.commentLength, 2048u);
  UB_InterfacePtr<ISccSourceControl> manager;
  ASSERT_EQ(batch->GetSccManager(manager.put()), S_OK);
  EXPECT_EQ(Found(), manager);
  EXPECT_TRUE(FetchValue(Query<ISccSettings>(manager), &ISccSettings::GetBatchMode));

  const char* names[] = {"w_main.srw"};
  EXPECT_EQ(batch->SccGetLatestVer(1, names), S_OK);
  EXPECT_EQ(FileText("w_main.srw"), "from bob");

  EXPECT_EQ(batch->SccClose(), S_OK);
  EXPECT_FALSE(Found());
  EXPECT_THAT(scc_.TakeLog(), AllOf(HasSubstr("KWKELP_SccGetLatestVer"), HasSubstr("KWKELP_SccClose"),
                                    Not(HasSubstr("secret"))));
}

TEST_F(BatchSourceControl, TellsWhyItCouldNotConnect) {
  host::InstallProvider("Missing DLL", "c:\\nowhere\\gone.dll");
  const struct {
    const char* provider;
    const char* failingCall;
    HRESULT result;
  } cases[] = {
      {"Never Installed", nullptr, kKelpRegistryFailed},
      {"Missing DLL", nullptr, kKelpLoadFailed},
      {host::kProviderName, "SccOpenProject", kKelpProjectNotOpened},
      {host::kProviderName, "SccInitialize", kKelpNotConnected},
  };
  for (const auto& row : cases) {
    if (row.failingCall) host::SetProviderResult(row.failingCall, SccResult::NonSpecificError);
    KelpConnectInfo info = Info(row.provider);
    EXPECT_EQ(Create(info)->Connect(), row.result) << row.provider << " " << TextOf(row.failingCall);
    host::ResetProvider();
  }
}

TEST_F(BatchSourceControl, ReportsNoConnectionWhileOfflineOrWhileARefreshRuns) {
  KelpConnectInfo info = Info();
  host::SetProviderResult("SccOpenProject", SccResult::NonSpecificError);
  const auto offline = Create(info);
  EXPECT_EQ(offline->Connect(), kKelpProjectNotOpened);
  host::ResetProvider();
  // The manager stays offline after the failure, and asking again does not pass that off as a connection.
  EXPECT_EQ(offline->Connect(), kKelpNotConnected);
  offline->SccClose();

  const auto batch = Connected(info);
  {
    // The state of a refresh that runs, as an import holds it while it works.
    const SccRefreshHold running(Found().get());
    ASSERT_EQ(RefreshStateOf(Found().get()), SccRefreshState::Refreshing);
    EXPECT_EQ(batch->Connect(), kKelpNotConnected);
  }
  EXPECT_EQ(batch->Connect(), S_OK);
  batch->SccClose();
}

TEST_F(BatchSourceControl, AProjectPathThatCannotBeResolvedLeavesTheRecordAloneAndMakesNoManager) {
  KelpConnectInfo info = Info();
  // Relative, it fits the record; made absolute, it is longer than any path.
  CopyText(info.localProjectPath, std::string(KelpConnectInfo::kPathSize - 2, 'p'));
  const std::string given(FieldText(info.localProjectPath));
  const auto batch = Create(info);
  EXPECT_EQ(FieldText(info.localProjectPath), given);
  EXPECT_EQ(batch->Connect(), kKelpNotConnected);

  UB_InterfacePtr<ISccSourceControl> manager;
  EXPECT_EQ(batch->GetSccManager(manager.put()), E_NOINTERFACE);
  const char* names[] = {"w_main.srw"};
  EXPECT_EQ(batch->SccGetLatestVer(1, names), kKelpNoOperations);
}

TEST_F(BatchSourceControl, AFetchOfANullNameAsksTheProviderNothing) {
  KelpConnectInfo info = Info();
  const auto batch = Connected(info);
  const char* names[] = {"w_main.srw", nullptr};
  EXPECT_EQ(batch->SccGetLatestVer(2, names), E_FAIL);
  EXPECT_THAT(TakeProviderCalls(), Not(Contains("SccGet")));
  batch->SccClose();
}

TEST_F(BatchSourceControl, ALastReleaseWithoutCloseDisconnectsAndLeavesNoService) {
  KelpConnectInfo info = Info();
  auto batch = Connected(info);
  batch.reset();
  EXPECT_THAT(TakeProviderCalls(), Contains("SccUninitialize"));
  EXPECT_FALSE(Found());
  EXPECT_FALSE(GetService<IKelpSourceControl>(container_.get()));
}

TEST_F(BatchSourceControl, AnswersOnlyItsOwnInterface) {
  KelpConnectInfo info = Info();
  const auto batch = Create(info);
  void* untouched = this;
  EXPECT_EQ(batch->QueryInterface(ISccSourceControl::kIid, &untouched), E_NOINTERFACE);
  EXPECT_EQ(untouched, this);
  EXPECT_EQ(batch->IsImportOnly(nullptr), E_FAIL);
  BOOL importOnly = TRUE;
  EXPECT_EQ(batch->IsImportOnly(&importOnly), S_OK);
  EXPECT_FALSE(importOnly);
  batch->SccClose();
}

}  // namespace
