#include "tests/support/waiting.h"

#include <windows.h>

namespace support {

void PumpMessages() {
  for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

bool WaitUntil(const std::function<bool()>& condition) {
  constexpr ULONGLONG kLimitMs = 30'000;
  constexpr DWORD kPollMs = 2;
  for (const ULONGLONG end = GetTickCount64() + kLimitMs; GetTickCount64() < end;) {
    PumpMessages();
    if (condition()) return true;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, kPollMs, QS_ALLINPUT);
  }
  return false;
}

}  // namespace support
