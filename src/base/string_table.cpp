/*
 * Reads wide string resources in place and converts them to the ANSI code page, either into a new
 * string or into the caller's buffer.
 */
#include "base/string_table.h"

namespace {

/// The text as the string table holds it; empty where it holds none.
std::wstring_view ResourceText(UINT id, HINSTANCE module) {
  const wchar_t* resource = nullptr;
  // With a size of 0, LoadStringW copies nothing: it stores a pointer to the resource itself,
  // which need not be terminated, so the returned length must go with it.
  const int length = LoadStringW(module, id, reinterpret_cast<wchar_t*>(&resource), 0);
  return length > 0 ? std::wstring_view(resource, length) : std::wstring_view();
}

int ToAnsi(std::wstring_view resource, char* text, int size) {
  return WideCharToMultiByte(CP_ACP, 0, resource.data(), static_cast<int>(resource.size()), text, size,
                             nullptr, nullptr);
}

}  // namespace

std::string LoadText(UINT id, HINSTANCE module) {
  const std::wstring_view resource = ResourceText(id, module);
  if (resource.empty()) return Format("Message %d not in string table!", id);

  // The first conversion, given no buffer, just measures.
  std::string text(ToAnsi(resource, nullptr, 0), '\0');
  ToAnsi(resource, text.data(), static_cast<int>(text.size()));
  return text;
}

std::string_view LoadTextIn(std::span<char> text, UINT id, HINSTANCE module) {
  const std::wstring_view resource = ResourceText(id, module);
  const int length = resource.empty() ? 0 : ToAnsi(resource, text.data(), static_cast<int>(text.size()));
  // The source length was explicit, so no terminator is written.
  return {text.data(), static_cast<std::size_t>(length)};
}
