/*
 * Reads and sets the text and state of dialog controls through window calls and messages; list
 * boxes and combo boxes share one routine for fetching a line.
 */
#include "base/controls.h"

#include <algorithm>

#include "base/scope_guards.h"

namespace {

std::string LineText(HWND control, int index, UINT getLength, UINT getText) {
  const LRESULT length = SendMessageA(control, getLength, index, 0);
  // An index out of range is answered with -1, which ends here as an empty text.
  if (length < 0) return {};
  // The control also writes a terminating null: "w_main" takes 7 bytes, and the resize then cuts
  // the text to the 6 reported.
  std::string text(length + 1, '\0');
  text.resize(std::max<LRESULT>(SendPointer(control, getText, index, text.data()), 0));
  return text;
}

}  // namespace

std::string WindowText(HWND window) {
  std::string text(GetWindowTextLengthA(window) + 1, '\0');
  // The reported length may exceed the real one, so the count actually copied decides the final
  // size.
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
  return LineText(listBox, index, LB_GETTEXTLEN, LB_GETTEXT);
}

std::string ComboBoxText(HWND comboBox, int index) {
  return LineText(comboBox, index, CB_GETLBTEXTLEN, CB_GETLBTEXT);
}

std::vector<std::string> ListBoxLines(HWND listBox) {
  std::vector<std::string> lines;
  for (int index = 0, count = static_cast<int>(SendMessageA(listBox, LB_GETCOUNT, 0, 0)); index < count;
       ++index)
    lines.push_back(ListBoxText(listBox, index));
  return lines;
}

// Appends to what the list box already holds, and measures just the new lines.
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
  // Without this extent a horizontal scroll bar would not reach the end of the widest line.
  if (client.right < width) SendMessageA(listBox, LB_SETHORIZONTALEXTENT, width, 0);
}
