#pragma once

#include "api/batch_source_control.h"
#include "base/scc_access.h"
#include "base/services.h"
#include "base/text.h"
#include "tests/scc/scc_test.h"

class BatchSourceControl : public SccTest {
 protected:
  /// A batch caller has no workspace open, and registers in the environment's own container.
  BatchSourceControl() : container_(services()) {}

  /// The rig's connection, as a batch caller describes it.
  KelpConnectInfo Info(const std::string& provider = host::kProviderName) const {
    KelpConnectInfo info{};
    CopyText(info.provider, provider);
    CopyText(info.userId, SourceControlRig::kUser);
    CopyText(info.project, scc_.archive().folder());
    CopyText(info.localProjectPath, TestPath() + "\\");
    CopyText(info.logFile, scc_.logFile());
    info.logAppend = TRUE;
    return info;
  }

  UB_InterfacePtr<IKelpSourceControl> Create(KelpConnectInfo& info) const {
    UB_InterfacePtr<IKelpSourceControl> made;
    EXPECT_EQ(KW_CreateKelpSourceControlUsingExtendedInfo(container_.get(), &info, made.put(), "secret"),
              S_OK);
    return made;
  }

  /// Connects, and lets the first refresh end.
  UB_InterfacePtr<IKelpSourceControl> Connected(KelpConnectInfo& info) const {
    auto batch = Create(info);
    EXPECT_EQ(batch->Connect(), S_OK);
    const auto manager = Found();
    EXPECT_TRUE(WaitUntil([&] {
      manager->ControlRefresh(RefreshCommand::Run);
      const SccRefreshState state = RefreshStateOf(manager.get());
      return state != SccRefreshState::Refreshing && state != SccRefreshState::RefreshEnded;
    }));
    host::TakeProviderJournal();
    return batch;
  }

  UB_InterfacePtr<ISccSourceControl> Found() const {
    UB_InterfacePtr<ISccSourceControl> found;
    KW_GetSourceControl(container_.get(), found.put());
    return found;
  }

  UB_InterfacePtr<IUB_ServiceContainer> container_;
};
