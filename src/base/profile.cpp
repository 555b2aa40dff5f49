#include "base/profile.h"

#include "base/string_table.h"
#include "resources/shared_ids.h"

namespace {

std::string SectionOfOption(UINT keyId) {
  const bool isCompilers = keyId == IDS_OPTION_INFORMATION_MESSAGES || keyId == IDS_OPTION_OBSOLETE_MESSAGES;
  return LoadText(isCompilers ? IDS_SECTION_KW : IDS_LIBRARY);
}

}  // namespace

bool Lib_ReadBoolOption(IUB_Environment* environment, UINT keyId) {
  return sys_ProfileGetInt(environment, SectionOfOption(keyId).c_str(), LoadText(keyId).c_str(), TRUE) != 0;
}

void WriteBoolOption(IUB_Environment* environment, UINT keyId, bool value) {
  sys_ProfileSetString(environment, SectionOfOption(keyId).c_str(), LoadText(keyId).c_str(),
                       value ? "1" : "0");
}

std::string ReadProfileText(IUB_Environment* environment, const char* section, const char* key,
                            const char* fallback) {
  constexpr int kLongestValue = 2048;
  std::string text(kLongestValue, '\0');
  text.resize(sys_ProfileGetString(environment, section, key, fallback, text.data(), kLongestValue));
  return text;
}
