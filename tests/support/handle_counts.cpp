#include "tests/support/handle_counts.h"

#include <cstddef>

#include "platform/linkage.h"

namespace support {
namespace {

/// Where the process environment block keeps the address of the table of GDI handles.
constexpr std::size_t kPebOffset = sizeof(void*) == 8 ? 0x60 : 0x30;
constexpr std::size_t kTableOffset = sizeof(void*) == 8 ? 0xF8 : 0x94;
constexpr std::size_t kEntrySize = sizeof(void*) == 8 ? 24 : 16;
constexpr std::size_t kTypeOffset = sizeof(void*) == 8 ? 14 : 10;
constexpr std::size_t kEntryCount = 0x10000;

BOOL CALLBACK CountWindow(HWND window, LPARAM count) {
  ++*reinterpret_cast<std::size_t*>(count);
  EnumChildWindows(window, CountWindow, count);
  return TRUE;
}

}  // namespace

std::size_t LiveGdiObjects() {
  const auto* teb = reinterpret_cast<const std::byte*>(NtCurrentTeb());
  const auto* peb = *reinterpret_cast<const std::byte* const*>(teb + kPebOffset);
  const auto* table = *reinterpret_cast<const std::byte* const*>(peb + kTableOffset);
  std::size_t count = 0;
  for (std::size_t entry = 0; table && entry < kEntryCount; ++entry)
    if (table[entry * kEntrySize + kTypeOffset] != std::byte{0}) ++count;
  return count;
}

std::size_t LiveWindows() {
  std::size_t count = 0;
  EnumThreadWindows(GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&count));
  for (HWND window = nullptr; (window = FindWindowExA(HWND_MESSAGE, window, nullptr, nullptr));)
    if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId())
      CountWindow(window, reinterpret_cast<LPARAM>(&count));
  return count;
}

}  // namespace support
