#pragma once

// The procedures of dialogs and pages whose data is a record that the environment may supply itself.
//
// `Dialog` is an aggregate of the window and a reference to that record, made anew for every message:
//   struct MyDialog { HWND window; Record& data; void OnInit(); UINT HelpTopic(); ... };

#include "base/result.h"
#include "base/text.h"
#include "platform/system_services.h"
#include "platform/vm_dialogs.h"
#include "resources/library/library_ids.h"

template <class Dialog>
using DialogData = std::remove_reference_t<decltype(Dialog::data)>;

/// Also calls `OnCommand(id, code)` for all but the Help button. `OnInit` answers false when it has placed
/// the focus itself.
template <class Dialog>
INT_PTR RunDialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) vm_DlgSetData(window, reinterpret_cast<void*>(lParam));
  auto* data = static_cast<DialogData<Dialog>*>(vm_DlgGetData(window));
  const bool isHandled = data && Guarded(false, [&] {
                           Dialog dialog{window, *data};
                           if (message == WM_INITDIALOG) {
                             sys_CenterWindow(nullptr, window);
                             return dialog.OnInit();
                           }
                           if (message != WM_COMMAND) return false;
                           if (LOWORD(wParam) == IDC_HELP_BUTTON)
                             sys_ShowHelpTopic(data->environment, dialog.HelpTopic());
                           else
                             dialog.OnCommand(LOWORD(wParam), HIWORD(wParam));
                           return true;
                         });
  vm_DlgMessageHook(window, message);
  return isHandled;
}

template <class Page>
bool NotifyPage(Page& page, UINT code) {
  switch (code) {
    case PSN_APPLY: {
      const bool isApplied = Guarded(false, [&] { return page.OnApply(); });
      if (isApplied) PropSheet_UnChanged(GetParent(page.window), page.window);
      SetWindowLongPtrA(page.window, DWLP_MSGRESULT, isApplied ? PSNRET_NOERROR : PSNRET_INVALID);
      return true;
    }
    case PSN_RESET:
      if constexpr (requires { page.OnReset(); }) page.OnReset();
      return true;
    case PSN_HELP: sys_ShowHelpTopic(page.data.environment, page.HelpTopic()); return true;
    default: return false;
  }
}

template <class Page>
bool DispatchToPage(Page page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      page.OnInit();
      PropSheet_UnChanged(GetParent(page.window), page.window);
      return true;
    case WM_COMMAND:
      if constexpr (requires { page.OnCommand(0, 0); }) page.OnCommand(LOWORD(wParam), HIWORD(wParam));
      vm_DlgCommandHook(page.window, message, wParam, lParam);
      return true;
    case WM_PAINT:
      if constexpr (requires { page.OnPaint(HDC{}); }) {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(page.window, &paint);
        Guarded([&] { page.OnPaint(dc); });
        return EndPaint(page.window, &paint);
      }
      return false;
    case WM_NOTIFY: return NotifyPage(page, reinterpret_cast<const NMHDR*>(lParam)->code);
    default: return false;
  }
}

/// Also calls `OnApply`, which answers false to keep the sheet open, and those of `OnCommand(id, code)`,
/// `OnPaint(dc)` and `OnReset` that the page has.
template <class Page>
INT_PTR RunPageProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG)
    vm_DlgSetData(window, reinterpret_cast<void*>(reinterpret_cast<const PROPSHEETPAGEA*>(lParam)->lParam));
  auto* data = static_cast<DialogData<Page>*>(vm_DlgGetData(window));
  const bool isHandled = data && Guarded(false, [&] {
                           return DispatchToPage(Page{window, *data}, message, wParam, lParam);
                         });
  vm_DlgMessageHook(window, message);
  return isHandled;
}

/// Runs a "Properties" sheet of one page; nonzero when the user confirmed it.
INT_PTR ShowPropertyPage(HWND owner, UINT templateId, DLGPROC procedure, void* data);

/// Shows as much of the path as the control has room for.
void SetControlPath(HWND dialog, int id, std::string path);
