// A message box whose buttons the caller names.

#include "base/text.h"
#include "host/viduv90/dialogs/modal_dialog.h"
#include "host/viduv90/resource_ids.h"
#include "platform/choosers.h"

namespace {

constexpr int kMaxButtons = 4;

HICON IconOf(UINT style) {
  switch (style & MB_ICONMASK) {
    case MB_ICONERROR: return LoadIcon(nullptr, IDI_ERROR);
    case MB_ICONQUESTION: return LoadIcon(nullptr, IDI_QUESTION);
    case MB_ICONWARNING: return LoadIcon(nullptr, IDI_WARNING);
    default: return LoadIcon(nullptr, IDI_INFORMATION);
  }
}

}  // namespace

KW_SIBLING_EXPORT int WINAPI sys_MessageBoxButtons(IUB_Environment*, HWND owner, const char* text,
                                                   const char* caption, const char* buttons, UINT style) {
  return Guarded(0, [&] {
    const auto labels = Split(TextOf(buttons), '\n');
    const int count = std::min(kMaxButtons, static_cast<int>(labels.size()));
    // Fewer buttons keep to the right.
    const int firstId = IDC_BOX_BUTTON1 + kMaxButtons - count;

    const auto onOpen = [&](HWND dialog) {
      SetWindowTextA(dialog, caption);
      SetDlgItemTextA(dialog, IDC_BOX_TEXT, text);
      SendDlgItemMessageA(dialog, IDC_BOX_ICON, STM_SETICON, reinterpret_cast<WPARAM>(IconOf(style)), 0);
      for (int id = IDC_BOX_BUTTON1; id < firstId; ++id) DestroyWindow(GetDlgItem(dialog, id));
      for (int i = 0; i < count; ++i) SetDlgItemTextA(dialog, firstId + i, std::string(labels[i]).c_str());
      const int defaultId = firstId + std::min<int>((style & MB_DEFMASK) / MB_DEFBUTTON2, count - 1);
      SendMessageA(dialog, DM_SETDEFID, defaultId, 0);
      SetFocus(GetDlgItem(dialog, defaultId));
    };
    const auto onCommand = [&](HWND dialog, int id, UINT) {
      if (id == IDCANCEL || id >= firstId) EndDialog(dialog, id == IDCANCEL ? count : id - firstId + 1);
    };
    return static_cast<int>(
        host::ModalDialog{onOpen, onCommand}.Run(IDD_BUTTON_BOX, owner ? owner : GetActiveWindow()));
  });
}
