#include "host/viduv90/profile.h"

#include "host/viduv90/session.h"
#include "platform/painter_windows.h"
#include "platform/system_services.h"

namespace {

const char* ProfileFile() { return host::Session::Current().profileFile().c_str(); }

constexpr char kObjectsSection[] = "kw";

std::string LastObjectKey(int libraryType) { return Format("LastObject%d", libraryType); }

}  // namespace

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
