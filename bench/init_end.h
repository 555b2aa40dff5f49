#pragma once

// Where a benchmark's time of a dialog ends.

#include <windows.h>

#include <chrono>
#include <optional>

#include "base/handles.h"
#include "bench/benchmark.h"

/// When the first dialog of the thread made since its construction has answered WM_INITDIALOG, with what it
/// shows made. The script that answers a dialog runs on a timer that starts with that message, so the time to
/// the script says more of the timer's step than of the dialog.
class InitEnd {
 public:
  InitEnd() : hook_(SetWindowsHookExA(WH_CALLWNDPROCRET, OnReturn, nullptr, GetCurrentThreadId())) {
    Verify(hook_.get(), "the dialog's messages are watched");
    reached_.reset();
  }

  std::chrono::steady_clock::time_point time() const {
    Verify(reached_.has_value(), "the dialog is made");
    return *reached_;
  }

 private:
  static LRESULT CALLBACK OnReturn(int code, WPARAM wParam, LPARAM lParam) {
    const auto& returned = *reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && returned.message == WM_INITDIALOG && !reached_)
      reached_ = std::chrono::steady_clock::now();
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }

  static inline std::optional<std::chrono::steady_clock::time_point> reached_;
  UniqueHandle<HHOOK, UnhookWindowsHookEx> hook_;
};
