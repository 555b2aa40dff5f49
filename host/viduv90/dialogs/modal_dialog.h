#pragma once

#include <functional>

#include "base/result.h"
#include "host/viduv90/this_module.h"
#include "host/vizi90/windows/placement.h"

namespace host {

/// One of the environment's own dialogs. `onCommand` ends it.
struct ModalDialog {
  std::function<void(HWND dialog)> onOpen;
  std::function<void(HWND dialog, int id, UINT code)> onCommand;

  INT_PTR Run(UINT templateId, HWND owner) const {
    return DialogBoxParamA(ThisModule(), MAKEINTRESOURCEA(templateId), owner, Procedure,
                           reinterpret_cast<LPARAM>(this));
  }

 private:
  static INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    const auto* self = reinterpret_cast<const ModalDialog*>(GetWindowLongPtrA(dialog, DWLP_USER));
    Guarded([&] {
      if (message == WM_COMMAND && self) self->onCommand(dialog, LOWORD(wParam), HIWORD(wParam));
      if (message != WM_INITDIALOG) return;
      self->onOpen(dialog);
      CenterOver(GetWindow(dialog, GW_OWNER), dialog);
    });
    // `onOpen` has placed the focus.
    return message == WM_COMMAND;
  }
};

}  // namespace host
