#pragma once

#include <string>
#include <utility>

#include "platform/linkage.h"

/// The base of objects that undo something when their scope ends.
class ScopeGuard {
 public:
  ScopeGuard(const ScopeGuard&) = delete;
  ScopeGuard& operator=(const ScopeGuard&) = delete;

 protected:
  ScopeGuard() = default;
  ~ScopeGuard() = default;
};

/// Runs an action, which must not throw.
template <class Action>
class [[nodiscard]] ScopeExit : ScopeGuard {
 public:
  explicit ScopeExit(Action action) : action_(std::move(action)) {}
  ~ScopeExit() { action_(); }

 private:
  Action action_;
};

/// Gives a variable another value for a while.
template <class T>
class [[nodiscard]] ScopedValue : ScopeGuard {
 public:
  ScopedValue(T& variable, std::type_identity_t<T> value)
      : variable_(variable), saved_(std::exchange(variable, std::move(value))) {}
  ~ScopedValue() { variable_ = std::move(saved_); }

 private:
  T& variable_;
  T saved_;
};

class [[nodiscard]] WaitCursor : ScopeGuard {
 public:
  WaitCursor() : previous_(Show()) {}
  ~WaitCursor() { SetCursor(previous_); }

  /// Shows it again after a dialog has put up the arrow.
  static HCURSOR Show() {
    // The system's own cursor, which lasts as long as the process.
    static const HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
    return SetCursor(wait);
  }

 private:
  HCURSOR previous_;
};

/// Keeps a control from painting while it is being filled.
class [[nodiscard]] RedrawLock : ScopeGuard {
 public:
  explicit RedrawLock(HWND control) : control_(control) { SendMessageA(control_, WM_SETREDRAW, FALSE, 0); }
  ~RedrawLock() {
    SendMessageA(control_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(control_, nullptr, TRUE);
  }

 private:
  HWND control_;
};

/// Puts the process's current directory back.
class [[nodiscard]] CurrentDirectoryGuard : ScopeGuard {
 public:
  CurrentDirectoryGuard();
  ~CurrentDirectoryGuard() { SetCurrentDirectoryA(saved_.c_str()); }

 private:
  std::string saved_;
};

/// A window's device context with the window's own font.
class [[nodiscard]] WindowDc : ScopeGuard {
 public:
  explicit WindowDc(HWND window);
  ~WindowDc();

  HDC get() const { return dc_; }
  TEXTMETRICA Metrics() const;
  int TextWidth(std::string_view text) const;

 private:
  HWND window_;
  HDC dc_;
  HGDIOBJ previousFont_ = nullptr;
};
