// The window that shows a build's steps and lets the user cancel it.

#include <cstdarg>

#include "base/result.h"
#include "base/text.h"
#include "host/vuver90/controls.h"
#include "host/vuver90/resource_ids.h"
#include "platform/application_build.h"
#include "platform/system_services.h"

namespace {

HWND window;
bool isCancelled;
// Reports left until the simulated Cancel; 0 means that none is due.
unsigned stepsUntilCancel;

// Only records the wish to cancel. The window stays open until `apl_Ord8`, and the build learns of
// it through `apl_PollCancel`.
INT_PTR CALLBACK ProgressProc(HWND, UINT message, WPARAM wParam, LPARAM) {
  const bool isCancel = message == WM_COMMAND && LOWORD(wParam) == IDCANCEL;
  isCancelled |= isCancel;
  return isCancel;
}

}  // namespace

KW_SIBLING_EXPORT void WINAPI apl_Ord7(HWND owner, HWND centreOn) {
  isCancelled = false;
  window = CreateDialogA(GetModuleHandleA("VUVER90.dll"), MAKEINTRESOURCEA(IDD_BUILD_PROGRESS), owner,
                         ProgressProc);
  if (!window) return;
  sys_CenterWindow(centreOn, window);
  // The build dispatches messages, and the owner must not start another one meanwhile.
  EnableWindow(owner, FALSE);
}

KW_SIBLING_EXPORT void WINAPI apl_Ord8() {
  // The owner is enabled before the window goes; otherwise Windows would activate some other
  // window instead.
  EnableWindow(GetWindow(window, GW_OWNER), TRUE);
  DestroyWindow(std::exchange(window, nullptr));
}

KW_SIBLING_EXPORT BOOL WINAPI apl_Ord10() { return window != nullptr; }

KW_SIBLING_EXPORT BOOL WINAPI apl_PollCancel() { return isCancelled; }

KW_SIBLING_EXPORT void __cdecl apl_ReportStatus(IUB_Environment*, HINSTANCE instance, UINT stringId,
                                                UINT flags, ...) {
  std::va_list arguments;
  va_start(arguments, flags);
  Guarded([&] {
    std::string format(MAX_PATH, '\0');
    // The string keeps its full size with nulls behind the text, so it is passed on through
    // `c_str()`.
    LoadStringA(instance, stringId, format.data(), MAX_PATH);
    SetDlgItemTextA(window, IDC_BUILD_STEP, FormatList(format.c_str(), arguments).c_str());
  });
  va_end(arguments);
  // For 3, the first two reports leave 2 and 1, and the third reaches 0 and acts like the Cancel
  // button. Later reports find 0 and do nothing.
  if (stepsUntilCancel && --stepsUntilCancel == 0) ProgressProc(window, WM_COMMAND, IDCANCEL, 0);
}

namespace host {

KW_SIBLING_EXPORT void WINAPI host_CancelBuildAtStep(unsigned n) {
  // `apl_Ord7` resets the cancel flag but not this count, so it can be set before the build opens
  // its window.
  stepsUntilCancel = n;
  isCancelled = false;
}

}  // namespace host
