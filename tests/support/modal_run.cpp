#include "tests/support/modal_run.h"

namespace support {
namespace {

constexpr int kCancelAttempts = 200;

}  // namespace

ModalRun::ModalRun(std::function<void(DialogDriver&)> script)
    : script_(std::move(script)),
      hook_(SetWindowsHookExA(WH_CALLWNDPROC, OnMessageSent, nullptr, GetCurrentThreadId())) {}

LRESULT CALLBACK ModalRun::OnMessageSent(int code, WPARAM wParam, LPARAM lParam) {
  const auto& sent = *reinterpret_cast<const CWPSTRUCT*>(lParam);
  const LRESULT result = CallNextHookEx(nullptr, code, wParam, lParam);
  if (sent.message == WM_INITDIALOG && !innermost_->dialog_ && GetAncestor(sent.hwnd, GA_ROOT) == sent.hwnd) {
    innermost_->dialog_ = sent.hwnd;
    innermost_->StartTimer();
    innermost_->hook_.reset();
  }
  return result;
}

void CALLBACK ModalRun::OnTimer(HWND dialog, UINT, UINT_PTR id, DWORD) {
  ModalRun& run = *reinterpret_cast<ModalRun*>(id);
  if (&run != innermost_) return;
  KillTimer(dialog, id);
  if (run.script_)
    run.RunScript();
  else
    run.CancelDialog();
  run.StartTimer();
}

void ModalRun::StartTimer() {
  SetTimer(dialog_, reinterpret_cast<UINT_PTR>(this), USER_TIMER_MINIMUM, OnTimer);
}

void ModalRun::RunScript() {
  // A dialog shows itself when its queue is first empty, and after a slow start the timer is due before that.
  ShowWindow(dialog_, SW_SHOW);
  DialogDriver driver(dialog_);
  try {
    std::exchange(script_, nullptr)(driver);
  } catch (const std::exception& error) {
    problem_ = error.what();
  }
}

void ModalRun::CancelDialog() {
  if (++cancelCount_ < kCancelAttempts) {
    SendMessageA(dialog_, WM_COMMAND, IDCANCEL, 0);
  } else {
    problem_ = "The dialog does not close";
    DestroyWindow(dialog_);
  }
}

}  // namespace support
