#include "scc/provider/installed_providers.h"

#include "library/source_control_log.h"
#include "resources/scc/scc_ids.h"
#include "scc/provider/quirks.h"
#include "scc/settings/key_values.h"

namespace {

KeyPtr OpenMachineKey(std::string_view path) {
  KeyPtr key;
  vm_RegOpenKey(HKEY_LOCAL_MACHINE, UB_MakeString(path).get(), KEY_READ, key.put());
  return key;
}

std::nullopt_t Scc_ReportRegistryError(const std::string& key, const std::string& value) {
  const std::string text = FormatText(IDS_SCC_REGISTRY_FAILED, key, +"\\", value);
  WriteLog(LogLevel::Normal, PaneAction::Write, std::string(CutText(text, MAX_PATH)));
  if (QuirksOf(value, {}) & kQuirkNeedsRegistration)
    WriteLog(LogLevel::Normal, PaneAction::Write,
             LoadText(IDS_SCC_TO_REREGISTER) + LoadText(IDS_SCC_HOW_TO_REGISTER));
  return std::nullopt;
}

}  // namespace

std::vector<SccProviderEntry> Scc_ReadInstalledProviders() {
  std::vector<SccProviderEntry> providers;
  const KeyPtr installed = OpenMachineKey(LoadText(IDS_SCC_INSTALLED_PROVIDERS_KEY));
  StringPtr name, key;
  for (ULONG i = 0; installed && SUCCEEDED(installed->EnumValue(i, name.put(), key.put())); ++i)
    providers.push_back({std::string(UB_StringText(name.get())), std::string(UB_StringText(key.get()))});
  return providers;
}

std::optional<std::string> Scc_ReadDefaultProvider() {
  const auto key =
      ReadKeyText(OpenMachineKey(LoadText(IDS_SCC_DEFAULT_PROVIDER_KEY)), LoadText(IDS_SCC_PROVIDER_REG_KEY));
  if (!key) return std::nullopt;
  for (const SccProviderEntry& provider : Scc_ReadInstalledProviders())
    if (EqualsNoCase(provider.key, *key)) return provider.name;
  return std::nullopt;
}

std::optional<SccServer> FindSccServer(const std::string& provider) {
  const std::string installedPath = LoadText(IDS_SCC_INSTALLED_PROVIDERS_KEY);
  const auto keyPath = ReadKeyText(OpenMachineKey(installedPath), provider);
  if (!keyPath) return Scc_ReportRegistryError(installedPath, provider);
  const KeyPtr key = OpenMachineKey(*keyPath);
  if (!key) return Scc_ReportRegistryError("HKEY_LOCAL_MACHINE", *keyPath);

  const std::string nameValue = LoadText(IDS_SCC_SERVER_NAME);
  const auto name = ReadKeyText(key, nameValue);
  if (!name) return Scc_ReportRegistryError(*keyPath, nameValue);
  const std::string pathValue = LoadText(IDS_SCC_SERVER_PATH);
  const auto path = ReadKeyText(key, pathValue);
  if (!path || path->size() > MAX_PATH) return Scc_ReportRegistryError(*keyPath, pathValue);
  return SccServer{std::string(CutText(*name, MAX_PATH)), *path};
}
