#include "base/controls.h"

#include <algorithm>

#include "base/scope_guards.h"

std::string WindowText(HWND window) {
  std::string text(GetWindowTextLengthA(window) + 1, '\0');
  text.resize(GetWindowTextA(window, text.data(), static_cast<int>(text.size())));
  return text;
}

std::string ControlText(HWND dialog, int id) { return WindowText(GetDlgItem(dialog, id)); }

void SetControlText(HWND dialog, int id, const std::string& text) {
  SetDlgItemTextA(dialog, id, text.c_str());
}

void EnableControl(HWND dialog, int id, bool enabled) { EnableWindow(GetDlgItem(dialog, id), enabled); }

bool IsChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

std::string ListBoxText(HWND listBox, int index) {
  const LRESULT length = SendMessageA(listBox, LB_GETTEXTLEN, index, 0);
  if (length == LB_ERR) return {};
  std::string text(length + 1, '\0');
  text.resize(std::max<LRESULT>(SendPointer(listBox, LB_GETTEXT, index, text.data()), 0));
  return text;
}

void FillListBox(HWND listBox, std::span<const std::string> lines) {
  constexpr int kTextMargins = 4;
  const WindowDc dc(listBox);
  int width = 0;
  for (const std::string& line : lines) {
    SendPointer(listBox, LB_ADDSTRING, 0, line.c_str());
    width = std::max(width, dc.TextWidth(line) + kTextMargins);
  }

  RECT client{};
  GetClientRect(listBox, &client);
  if (client.right < width) SendMessageA(listBox, LB_SETHORIZONTALEXTENT, width, 0);
}
