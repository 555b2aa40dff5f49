#pragma once

#include <functional>
#include <string>

#include "base/handles.h"
#include "base/scope_guards.h"
#include "tests/support/dialog_driver.h"

namespace support {

/// Runs a script in the message loop of the next dialog that the thread creates, when that loop first falls
/// idle, and afterwards sees to it that the dialog ends. Runs nest as their dialogs do.
class ModalRun {
 public:
  explicit ModalRun(std::function<void(DialogDriver&)> script);

  bool scriptHasRun() const { return !script_; }
  /// What the script threw, or that the dialog would not close.
  const std::string& problem() const { return problem_; }

 private:
  static LRESULT CALLBACK OnMessageSent(int code, WPARAM wParam, LPARAM lParam);
  static void CALLBACK OnTimer(HWND dialog, UINT, UINT_PTR run, DWORD);

  void StartTimer();
  void RunScript();
  void CancelDialog();

  static inline ModalRun* innermost_ = nullptr;

  ScopedValue<ModalRun*> nesting_{innermost_, this};
  std::function<void(DialogDriver&)> script_;
  UniqueHandle<HHOOK, UnhookWindowsHookEx> hook_;
  HWND dialog_ = nullptr;
  int cancelCount_ = 0;
  std::string problem_;
};

}  // namespace support
