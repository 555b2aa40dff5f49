#include "tests/support/source_control.h"

#include <stdexcept>

#include "base/files.h"
#include "base/paths.h"
#include "base/services.h"
#include "platform/system_services.h"
#include "scc/settings/key_values.h"
#include "tests/support/sandbox.h"
#include "tests/support/test_data.h"
#include "tests/support/waiting.h"

namespace support {
namespace {

void Require(SccResult result, const std::string& name) {
  if (result != SccResult::Ok)
    throw std::runtime_error(Format("the archive answers %ld for %s", result, name));
}

}  // namespace

void ArchiveUser::Add(const std::string& name, std::string_view bytes) const {
  Require(client_.Add(MakeFile(client_.LocalPath(name), bytes)), name);
}

void ArchiveUser::CheckOut(const std::string& name) const { Require(client_.Checkout(name), name); }

void ArchiveUser::CheckIn(const std::string& name, std::string_view bytes) const {
  if (!(client_.StatusOf(client_.Find(name)) & kSccOutByUser)) CheckOut(name);
  Require(client_.Checkin(MakeFile(client_.LocalPath(name), bytes)), name);
}

void ArchiveUser::Publish(const std::string& name, std::string_view bytes) const {
  if (client_.Find(name))
    CheckIn(name, bytes);
  else
    Add(name, bytes);
}

void ArchiveUser::PublishList(const std::string& name, const std::string& section,
                              const std::vector<std::pair<std::string, std::string>>& records) const {
  const std::string path = client_.LocalPath(name);
  const bool isNew = !client_.Find(name);
  if (!isNew && !(client_.StatusOf(client_.Find(name)) & kSccOutByUser)) CheckOut(name);
  RemoveFile(path);
  {
    KeyPtr root, key;
    Check(vm_RegOpenKeyEx(MakeFile(path).c_str(), KEY_WRITE, root.put()));
    Check(root->CreateKey(UB_MakeString(section).get(), KEY_WRITE, key.put()));
    for (const auto& [value, text] : records) WriteKeyText(key, value, text);
    Check(root->Flush());
  }
  Require(isNew ? client_.Add(path) : client_.Checkin(path), name);
}

SourceControlRig::SourceControlRig(const host::ProviderOptions& options) : folder_(TestPath() + ".scc") {
  MakeFolder(folder_);
  host::ResetProvider();
  host::SetProviderOptions(options);
}

SourceControlRig::~SourceControlRig() {
  host::ResetProvider();
  host::CloseWorkspace();
}

void SourceControlRig::Configure(const std::string& workspace, const std::string& user,
                                 const std::string& provider, const std::string& localRoot) const {
  host::InstallProvider(provider);
  const std::pair<const char*, std::string> values[] = {
      {"Provider", provider},
      {"UserID", user},
      {"Project", archive().folder()},
      {"AuxProject", ""},
      {"LocalRoot", localRoot.empty() ? TestPath() : localRoot},
      {"LogFile", logFile()},
  };
  for (const auto& [name, value] : values) SetWorkspaceValue(workspace, "SourceControl", name, value);
}

UB_InterfacePtr<ISccSourceControl> SourceControlRig::Connect(const std::string& workspace,
                                                             const std::string& user,
                                                             const std::string& provider,
                                                             const std::string& localRoot) const {
  host::CloseWorkspace();
  Configure(workspace, user, provider, localRoot);
  OpenWorkspace(workspace);
  if (!SourceControlState().session) throw std::runtime_error("not connected:\n" + TakeLog());
  FinishRefresh();
  host::TakeProviderJournal();
  return CurrentSourceControl();
}

host::Archive SourceControlRig::archive() const { return host::Archive(JoinPath(folder_, "archive")); }

ArchiveUser SourceControlRig::Self(const std::string& user) const {
  return ArchiveUser({archive(), user, TestPath(), host::CurrentProviderOptions()->allowsMultipleCheckouts});
}

ArchiveUser SourceControlRig::Colleague(const std::string& user) const {
  return ArchiveUser(
      {archive(), user, JoinPath(folder_, user), host::CurrentProviderOptions()->allowsMultipleCheckouts});
}

std::string SourceControlRig::logFile() const { return JoinPath(folder_, "scc.log"); }

std::string SourceControlRig::TakeLog() const {
  const std::string text = FileText(logFile()).value_or("");
  RemoveFile(logFile());
  return text;
}

UB_InterfacePtr<ISccSourceControl> CurrentSourceControl() {
  return Fetch(GetService<IUB_Workspace>(sys_GetWorkspace()), &IUB_Workspace::GetSourceControl);
}

const SccStateBlock& SourceControlState() {
  const SccStateBlock* block = FetchValue(CurrentSourceControl(), &ISccSourceControl::GetStateBlock);
  if (!block) throw std::runtime_error("the workspace has no source control");
  return *block;
}

void FinishRefresh() {
  const bool hasEnded = WaitUntil([] {
    CurrentSourceControl()->ControlRefresh(RefreshCommand::Run);
    const SccRefreshState state = SourceControlState().state;
    return state != SccRefreshState::Refreshing && state != SccRefreshState::RefreshEnded;
  });
  if (!hasEnded) throw std::runtime_error("the refresh does not end");
}

void SetSccProfile(const char* key, int value) {
  sys_ProfileSetString(sys_GetEnvironment(), "library", key, std::to_string(value).c_str());
}

}  // namespace support
