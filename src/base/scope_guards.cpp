/*
 * Captures the current directory, and borrows a window's device context to measure text in that
 * window's font.
 */
#include "base/scope_guards.h"

#include "base/paths.h"

CurrentDirectoryGuard::CurrentDirectoryGuard() : saved_(CurrentDirectory()) {}

WindowDc::WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {
  if (const auto font = reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)))
    previousFont_ = SelectObject(dc_, font);
}

// The old font goes back first, while the context is still held; a window without a font of its
// own changed nothing.
WindowDc::~WindowDc() {
  if (previousFont_) SelectObject(dc_, previousFont_);
  ReleaseDC(window_, dc_);
}

TEXTMETRICA WindowDc::Metrics() const {
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc_, &metrics);
  return metrics;
}

int WindowDc::TextWidth(std::string_view text) const {
  SIZE extent{};
  GetTextExtentPoint32A(dc_, text.data(), static_cast<int>(text.size()), &extent);
  return extent.cx;
}
