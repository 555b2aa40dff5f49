#pragma once

#include "scc/manager.h"
#include "tests/support/environment_test.h"
#include "tests/support/source_control.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// A workspace "test.kww" with one library, configured for the stand-in provider and not yet open.
class SccTest : public EnvironmentTest {
 protected:
  SccTest() { scc_.Configure(MakeWorkspace("test.kww", {MakeTarget("app.kwt", {"app.kwl"})})); }

  void SetSetting(const std::string& name, const std::string& value) {
    SetWorkspaceValue("test.kww", "SourceControl", name, value);
  }

  /// Opens the workspace with the settings as they are, and lets the first refresh end.
  CSccManager& Open() {
    OpenWorkspace("test.kww");
    FinishRefresh();
    return manager();
  }

  /// The workspace keeps it alive.
  CSccManager& manager() { return *CSccManager::Of(CurrentSourceControl().get()); }
  SccRefreshState state() { return SourceControlState().state; }
  SccSession* session() { return SourceControlState().session; }

  /// The status and the version in the cache, as in "4099 1.2", or "unknown".
  std::string Cached(const std::string& name) {
    const auto entry = manager().statuses().Find(TestPath(name));
    return entry ? std::string(Trim(std::to_string(entry->status) + " " + entry->version)) : "unknown";
  }

  /// The functions that the provider was called with since the last call.
  static std::vector<std::string> TakeProviderCalls() {
    std::vector<std::string> functions;
    for (const host::ProviderCall& call : host::TakeProviderJournal()) functions.push_back(call.function);
    return functions;
  }

  SourceControlRig scc_;
};
