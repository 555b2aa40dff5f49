// File type 0 is ANSI; any other is UTF-16 with a byte order mark.

#include <cstring>
#include <string>

#include "base/result.h"
#include "host/vizi90/controls.h"
#include "platform/vm_text_files.h"

namespace {

// The byte order mark of UTF-16 with the low byte first, as `wchar_t` lies in memory on Windows.
constexpr std::string_view kUnicodeMark = "\xFF\xFE";

std::string ToUnicode(std::string_view text) {
  // One unit for each byte is enough, since no ANSI character takes more units than bytes. An
  // empty text converts to 0 units and gives the mark alone.
  std::wstring wide(text.size(), L'\0');
  const int size = static_cast<int>(text.size());
  wide.resize(MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), size));
  return std::string(kUnicodeMark)
      .append(reinterpret_cast<const char*>(wide.data()), wide.size() * sizeof(wchar_t));
}

/// In place; the length of the result.
int ToAnsi(char* buffer, int size) {
  // Copied out first because the conversion must not read and write the same memory. 8 bytes are
  // the mark and 3 units; an odd last byte is dropped by the division.
  std::wstring wide((size - kUnicodeMark.size()) / sizeof(wchar_t), L'\0');
  std::memcpy(wide.data(), buffer + kUnicodeMark.size(), wide.size() * sizeof(wchar_t));
  return WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), buffer, size, nullptr,
                             nullptr);
}

bool Write(HANDLE file, std::string_view bytes) {
  DWORD count = 0;
  // A write that stores only part of the bytes counts as failed.
  return !host::host_ShouldFail(host::CallKind::File) &&
         WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &count, nullptr) &&
         count == bytes.size();
}

}  // namespace

KW_SIBLING_EXPORT int WINAPI vm_FileReadText(Pool*, HANDLE file, char* buffer, int size) {
  DWORD count = 0;
  if (host::host_ShouldFail(host::CallKind::File) || !ReadFile(file, buffer, size, &count, nullptr))
    return -1;
  const int length = static_cast<int>(count);
  // The content decides, not a file type. The end of the file gives 0, and no null is put after
  // the text, so callers must use the length.
  if (!std::string_view(buffer, count).starts_with(kUnicodeMark)) return length;
  return Guarded(-1, [&] { return ToAnsi(buffer, length); });
}

KW_SIBLING_EXPORT int WINAPI vm_Ord5334(Pool*, HANDLE file, const char* text, int length, int*,
                                        int fileType) {
  const std::string_view bytes(text, length);
  // Success answers the length that was passed in, not the bytes written: "abc" as UTF-16 takes 8
  // bytes with its mark and still gives 3.
  return Guarded(false, [&] { return fileType == 0 ? Write(file, bytes) : Write(file, ToUnicode(bytes)); })
             ? length
             : -1;
}
