#pragma once

#include <algorithm>

#include "platform/linkage.h"

namespace host {

/// Centres the window over `reference`, or on the screen when that is not showing, and keeps it on the
/// screen.
inline void CenterOver(HWND reference, HWND window) {
  MONITORINFO monitor{sizeof monitor};
  GetMonitorInfoA(MonitorFromWindow(reference ? reference : window, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& screen = monitor.rcWork;
  RECT area = screen;
  if (reference && IsWindowVisible(reference) && !IsIconic(reference)) GetWindowRect(reference, &area);

  RECT bounds{};
  GetWindowRect(window, &bounds);
  const auto centred = [](LONG middle, LONG size, LONG low, LONG high) {
    return std::max(low, std::min(middle - size / 2, high - size));
  };
  SetWindowPos(window, nullptr,
               centred((area.left + area.right) / 2, bounds.right - bounds.left, screen.left, screen.right),
               centred((area.top + area.bottom) / 2, bounds.bottom - bounds.top, screen.top, screen.bottom),
               0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace host
