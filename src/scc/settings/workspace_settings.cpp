#include "scc/settings/workspace_settings.h"

#include "api/scc_session.h"
#include "base/host_string.h"
#include "base/paths.h"
#include "base/scc_access.h"
#include "base/services.h"
#include "base/text.h"
#include "platform/settings_key.h"
#include "platform/workspace.h"
#include "scc/provider/provider.h"
#include "scc/settings/key_values.h"

namespace {

constexpr char kKeyName[] = "SourceControl";
constexpr char kLogFile[] = "LogFile";
constexpr char kLastProvider[] = "LastProvider";
constexpr char kLastProject[] = "LastProject";
constexpr int kLongestRefreshRate = 600;

struct TextSetting {
  const char* name;
  std::string SccConnectInfo::*field;
  HRESULT (WINAPI ISccSettings::*setLive)(IUB_StringObject*);
};

constexpr TextSetting kConnectionSettings[] = {
    {"Provider", &SccConnectInfo::provider, &ISccSettings::SetProvider},
    {"UserID", &SccConnectInfo::userId, &ISccSettings::SetUserID},
    {"Project", &SccConnectInfo::project, &ISccSettings::SetProject},
    {"AuxProject", &SccConnectInfo::auxProject, &ISccSettings::SetAuxProject},
    {"LocalRoot", &SccConnectInfo::localRoot, &ISccSettings::SetLocalRoot},
};

struct NumberSetting {
  const char* name;
  int SccLogSettings::*field;
};

constexpr NumberSetting kNumberSettings[] = {
    {"Logging", &SccLogSettings::logging},
    {"LogAppend", &SccLogSettings::logAppend},
    {"CheckinComments", &SccLogSettings::checkinComments},
    {"Offline", &SccLogSettings::offline},
    {"DelGenFiles", &SccLogSettings::delGenFiles},
    {"ClobberFiles", &SccLogSettings::clobberFiles},
    {"RefreshRate", &SccLogSettings::refreshRate},
    {"DiffFiles", &SccLogSettings::diffFiles},
};

KeyPtr OpenWorkspaceKey(const char* workspaceFile, REGSAM access) {
  IUB_ServiceContainer* workspace = sys_GetWorkspace();
  if (!workspaceFile && access == KEY_READ) return GetService<IUB_SettingsKey>(workspace);
  if (!workspaceFile) return GetService<IUB_SettingsStore>(workspace);
  KeyPtr key;
  sys_OpenWorkspaceKey(UB_MakeString(workspaceFile).get(), workspace, access, key.put());
  return key;
}

KeyPtr OpenExistingKey(const char* workspaceFile, REGSAM access) {
  const KeyPtr root = OpenWorkspaceKey(workspaceFile, access == KEY_READ ? KEY_READ : KEY_WRITE);
  KeyPtr key;
  if (root) root->OpenKey(UB_MakeString(kKeyName).get(), access, key.put());
  return key;
}

/// Settings that are written to another workspace's file do not concern the live connection.
UB_InterfacePtr<ISccSourceControl> LiveSourceControl(const char* workspaceFile) {
  const auto workspace = GetService<IUB_Workspace>(sys_GetWorkspace());
  if (workspaceFile && !IsSamePath(workspaceFile, FetchText(workspace, &IUB_Workspace::GetFileName)))
    return {};
  return SourceControlOf(sys_GetWorkspace());
}

}  // namespace

std::optional<SccConnectInfo> Scc_ReadConnectionSettings(const char* workspaceFile) {
  const KeyPtr key = OpenExistingKey(workspaceFile, KEY_READ);
  if (!key) return std::nullopt;
  SccConnectInfo info;
  for (const TextSetting& setting : kConnectionSettings)
    info.*setting.field = ReadKeyText(key, setting.name).value_or("");
  return info;
}

bool Scc_WriteConnectionSettings(const SccConnectInfo& info, const char* workspaceFile) {
  const KeyPtr root = OpenWorkspaceKey(workspaceFile, KEY_WRITE);
  if (!root) return false;
  const StringPtr name = UB_MakeString(kKeyName);
  if (EqualsNoCase(info.provider, "(None)")) {
    if (!OpenExistingKey(workspaceFile, KEY_READ)) return true;
    return SUCCEEDED(root->DeleteKey(name.get())) && SUCCEEDED(root->Flush());
  }

  KeyPtr key;
  if (FAILED(root->CreateKey(name.get(), KEY_WRITE, key.put()))) return false;
  const auto live = Query<ISccSettings>(LiveSourceControl(workspaceFile));
  bool isStored = true;
  for (const TextSetting& setting : kConnectionSettings) {
    isStored &= WriteKeyText(key, setting.name, info.*setting.field);
    if (live) ((*live).*setting.setLive)(UB_MakeString(info.*setting.field).get());
  }
  return SUCCEEDED(key->Flush()) && isStored;
}

std::optional<SccLogSettings> Scc_ReadLogSettings(const char* workspaceFile) {
  const KeyPtr key = OpenExistingKey(workspaceFile, KEY_READ);
  if (!key) return std::nullopt;
  SccLogSettings settings{.logFile = ReadKeyText(key, kLogFile)};
  for (const auto& [name, field] : kNumberSettings)
    key->GetIntValue(UB_MakeString(name).get(), &(settings.*field));
  return settings;
}

void Scc_WriteLogSettings(SccLogSettings settings, const char* workspaceFile) {
  const KeyPtr key = OpenExistingKey(workspaceFile, KEY_SET_VALUE);
  if (!key) return;
  if (settings.refreshRate < 1 || settings.refreshRate > kLongestRefreshRate)
    settings.refreshRate = SccLogSettings::kDefaultRefreshRate;
  WriteKeyText(key, kLogFile, settings.logFile.value_or(""));
  for (const auto& [name, field] : kNumberSettings)
    key->SetIntValue(UB_MakeString(name).get(), settings.*field);
  key->Flush();

  const auto live = LiveSourceControl(workspaceFile);
  if (!live) return;
  Query<ISccSettings>(live)->Reload();
  if (const auto provider = ProviderOf(FetchValue(live, &ISccSourceControl::GetStateBlock)->session))
    provider->SetDeletesGeneratedFiles(settings.delGenFiles);
}

bool DiffersFromLastConnection(const SccConnectInfo& info) {
  const KeyPtr key = OpenExistingKey(nullptr, KEY_READ);
  const auto provider = ReadKeyText(key, kLastProvider);
  const auto project = ReadKeyText(key, kLastProject);
  return provider && project &&
         !(EqualsNoCase(*provider, info.provider) && EqualsNoCase(*project, info.project));
}

void RememberConnection(const SccConnectInfo& info) {
  const KeyPtr key = OpenExistingKey(nullptr, KEY_SET_VALUE);
  if (!key) return;
  WriteKeyText(key, kLastProvider, info.provider);
  WriteKeyText(key, kLastProject, info.project);
  key->Flush();
}
