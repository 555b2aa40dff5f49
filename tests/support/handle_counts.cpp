#include "tests/support/handle_counts.h"

#include <cstddef>

namespace support {
namespace {

/// GDI handles are an index into a table of 64K entries; Wine takes a handle without its upper word for the
/// entry at that index, whatever the width.
constexpr ULONG_PTR kGdiHandleCount = 0x10000;

BOOL CALLBACK CountWindow(HWND window, LPARAM count) {
  ++*reinterpret_cast<std::size_t*>(count);
  EnumChildWindows(window, CountWindow, count);
  return TRUE;
}

}  // namespace

std::size_t LiveGdiObjects() {
  std::size_t count = 0;
  for (ULONG_PTR index = 0; index < kGdiHandleCount; ++index)
    if (GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0) ++count;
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
