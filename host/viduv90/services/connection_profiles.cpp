/*
 * Keeps database connection profiles in the session's profile file through the Windows
 * private-profile calls. A key in one section names the current profile, and the lines of a
 * profile lie in a section of its own, whose name SectionOf builds alike for saving and exporting.
 */
#include "host/viduv90/services/connection_profiles.h"

#include "base/host_string.h"
#include "host/viduv90/session.h"

namespace host {
namespace {

constexpr char kProfilesSection[] = "Database Profiles";
constexpr char kCurrentKey[] = "Current";

std::string SectionOf(std::string_view name) { return "Profile " + std::string(name); }

const char* ProfileFile() { return Session::Current().profileFile().c_str(); }

}  // namespace

HRESULT ConnectionProfiles::GetCurrentProfile(IUB_StringObject** name) {
  // A longer name is cut to 255 characters and the closing null.
  char text[256] = {};
  GetPrivateProfileStringA(kProfilesSection, kCurrentKey, "", text, sizeof text, ProfileFile());
  return HandOutText(text, name);
}

HRESULT ConnectionProfiles::ExportProfile(const char* name, const char* file, BOOL, UINT) {
  return Guarded([&] {
    // Windows allows a profile section at most 32767 characters, so the buffer holds the largest
    // one.
    std::string section(32767, '\0');
    const DWORD size = GetPrivateProfileSectionA(SectionOf(TextOf(name)).c_str(), section.data(),
                                                 static_cast<DWORD>(section.size()), ProfileFile());
    // The environment knows no such profile, so there is nothing to write.
    if (size == 0) return;
    // The size leaves out the block's closing null, so one more character is kept: for the single
    // line "A=1" the call returns 4, and the five characters kept end in two nulls.
    section.resize(size + 1);
    // In the exported file the section bears the bare name, without the prefix.
    if (!WritePrivateProfileSectionA(name, section.c_str(), file)) Check(HRESULT_FROM_WIN32(GetLastError()));
  });
}

KW_HOST_EXPORT void SaveConnectionProfile(const std::string& name, const std::vector<std::string>& lines) {
  std::string section;
  for (const std::string& line : lines) section.append(line).push_back('\0');
  section.push_back('\0');
  WritePrivateProfileSectionA(SectionOf(name).c_str(), section.c_str(), ProfileFile());
}

KW_HOST_EXPORT void SetCurrentProfile(const std::string& name) {
  WritePrivateProfileStringA(kProfilesSection, kCurrentKey, name.c_str(), ProfileFile());
}

}  // namespace host
