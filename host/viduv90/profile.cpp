#include "host/viduv90/profile.h"

#include "base/host_string.h"
#include "base/location.h"
#include "host/viduv90/session.h"
#include "platform/painter_windows.h"
#include "platform/settings_key.h"
#include "platform/system_services.h"

namespace {

const char* ProfileFile() { return host::Session::Current().profileFile().c_str(); }

constexpr char kObjectsSection[] = "kw";

std::string LastObjectKey(int libraryType) { return Format("LastObject%d", libraryType); }

constexpr char kRecentObjects[] = "MRUList";
constexpr std::string_view kRecentLetters = "abcdefghij";

std::string ValueOf(IUB_SettingsKey* key, std::string_view name) {
  StringPtr value;
  key->GetValue(UB_MakeString(name).get(), value.put());
  return std::string(value ? UB_StringText(value.get()) : "");
}

}  // namespace

void host::RememberRecentObject(const IUB_Environment& environment, const std::string& library,
                                const std::string& name, std::string_view kind) {
  Guarded([&] {
    UB_InterfacePtr<IUB_SettingsKey> settings;
    UB_InterfacePtr<IUB_SettingsKey> list;
    if (FAILED(Session::Current().services().GetService(IUB_SettingsStore::kIid, settings.putVoid())) ||
        !settings ||
        FAILED(settings->CreateKey(UB_MakeString(kRecentObjects).get(), KEY_ALL_ACCESS, list.put())))
      return;

    // Its "service" is the kind of the object.
    Location location(kind, library);
    location.Set("entry", name);
    const std::string& target = static_cast<const EnvironmentRecord&>(environment).targetFile;
    if (!target.empty()) location.Set("target", target);
    const std::string url = location.Url();

    // The order names the values from the newest; the object takes the letter it had, or the oldest one.
    std::string order = ValueOf(list.get(), kRecentObjects);
    std::size_t at =
        std::ranges::find_if(
            order, [&](char letter) { return ValueOf(list.get(), std::string(1, letter)) == url; }) -
        order.begin();
    char letter = 0;
    if (at < order.size()) {
      letter = order[at];
      order.erase(at, 1);
    } else if (order.size() < kRecentLetters.size()) {
      letter = kRecentLetters[order.size()];
    } else {
      letter = order.back();
      order.pop_back();
    }
    order.insert(order.begin(), letter);
    Check(list->SetValue(UB_MakeString(std::string(1, letter)).get(), UB_MakeString(url).get()));
    Check(list->SetValue(UB_MakeString(kRecentObjects).get(), UB_MakeString(order).get()));
    Check(list->Flush());
  });
}

void host::RememberObject(int libraryType, const std::string& name) {
  sys_ProfileSetString(nullptr, kObjectsSection, LastObjectKey(libraryType).c_str(), name.c_str());
}

KW_SIBLING_EXPORT int WINAPI sys_ProfileGetInt(IUB_Environment*, const char* section, const char* key,
                                               int fallback) {
  return static_cast<int>(GetPrivateProfileIntA(section, key, fallback, ProfileFile()));
}

KW_SIBLING_EXPORT int WINAPI sys_ProfileGetString(IUB_Environment*, const char* section, const char* key,
                                                  const char* fallback, char* buffer, int size) {
  return static_cast<int>(GetPrivateProfileStringA(section, key, fallback, buffer, size, ProfileFile()));
}

KW_SIBLING_EXPORT BOOL WINAPI sys_ProfileSetString(IUB_Environment*, const char* section, const char* key,
                                                   const char* text) {
  return Guarded(BOOL{FALSE}, [&] {
    // Reading drops the blanks around a text and then one pair of quotes.
    const std::string_view value = TextOf(text);
    const bool needsQuotes = Trim(value) != value || value.starts_with('"') || value.starts_with('\'');
    return WritePrivateProfileStringA(section, key, needsQuotes ? Format("\"%s\"", text).c_str() : text,
                                      ProfileFile());
  });
}

KW_SIBLING_EXPORT BOOL WINAPI sys_Ord892(IUB_Environment* environment, char* name, int size,
                                         int libraryType) {
  return Guarded(false, [&] {
    return sys_ProfileGetString(environment, kObjectsSection, LastObjectKey(libraryType).c_str(), "", name,
                                size) > 0;
  });
}

KW_SIBLING_EXPORT int WINAPI sys_SettingGetString(IUB_Environment* environment, const char* section,
                                                  const char* key, const char* fallback, char* buffer,
                                                  int size) {
  return sys_ProfileGetString(environment, section, key, fallback, buffer, size);
}

KW_SIBLING_EXPORT BOOL WINAPI sys_SettingSetString(IUB_Environment* environment, const char* section,
                                                   const char* key, const char* text) {
  return sys_ProfileSetString(environment, section, key, text);
}
