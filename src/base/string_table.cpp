#include "base/string_table.h"

std::string LoadText(UINT id, HINSTANCE module) {
  const wchar_t* resource = nullptr;
  const int length = LoadStringW(module, id, reinterpret_cast<wchar_t*>(&resource), 0);
  if (length <= 0) return Format("Message %d not in string table!", id);

  std::string text(WideCharToMultiByte(CP_ACP, 0, resource, length, nullptr, 0, nullptr, nullptr), '\0');
  WideCharToMultiByte(CP_ACP, 0, resource, length, text.data(), static_cast<int>(text.size()), nullptr,
                      nullptr);
  return text;
}
