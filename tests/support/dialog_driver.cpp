/*
 * Finds controls by id and works them with sent messages, so a call returns after the dialog has
 * handled it. An id is resolved anew on each call, so after `ShowPage` the same id may reach a
 * control of another page. Where Windows does not tell the parent of a change made by a program,
 * `NotifyParent` sends the message that a user's action would have caused.
 */
#include "tests/support/dialog_driver.h"

#include <windowsx.h>

#include <stdexcept>

#include "base/controls.h"
#include "base/text.h"
#include "tests/support/screenshot.h"

namespace support {
namespace {

// `GetDlgItem` sees direct children only, so the search goes down into each child in turn. A
// direct child wins over a deeper control with the same id.
HWND FindControl(HWND parent, int id) {
  if (const HWND control = GetDlgItem(parent, id)) return control;
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (const HWND control = FindControl(child, id)) return control;
  return nullptr;
}

/// Null for a dialog that is no property sheet, whose own messages may have the sheet's numbers.
HWND FrontPage(HWND dialog) {
  constexpr int kSheetTabsId = 0x3020;
  return GetDlgItem(dialog, kSheetTabsId) ? PropSheet_GetCurrentPageHwnd(dialog) : nullptr;
}

bool IsComboBox(HWND control) {
  COMBOBOXINFO info{sizeof info};
  return GetComboBoxInfo(control, &info);
}

void NotifyParent(HWND control, UINT code) {
  FORWARD_WM_COMMAND(GetParent(control), GetDlgCtrlID(control), control, code, SendMessageA);
}

}  // namespace

DialogDriver::DialogDriver(HWND dialog) : dialog_(dialog) { Screenshot(); }

DialogDriver DialogDriver::Find(const std::string& title) {
  // Each search resumes behind the dialog found before, which passes over dialogs of other threads
  // with the same title.
  for (HWND dialog = nullptr; (dialog = FindWindowExA(nullptr, dialog, "#32770", title.c_str()));)
    if (GetWindowThreadProcessId(dialog, nullptr) == GetCurrentThreadId()) return DialogDriver(dialog);
  throw std::runtime_error("No dialog is titled " + title);
}

HWND DialogDriver::Control(int id) const {
  for (const HWND parent : {FrontPage(dialog_), dialog_})
    if (const HWND control = parent ? FindControl(parent, id) : nullptr) return control;
  throw std::runtime_error(Format("\"%s\" has no control %d", Title(), id));
}

HWND DialogDriver::UsableControl(int id) const {
  if (!IsEnabled(id)) throw std::runtime_error(Format("Control %d of \"%s\" is disabled", id, Title()));
  return Control(id);
}

std::string DialogDriver::Title() const { return WindowText(dialog_); }

std::string DialogDriver::Text(int id) const { return WindowText(Control(id)); }

bool DialogDriver::IsEnabled(int id) const { return IsWindowEnabled(Control(id)); }

// Reads the control's own style, unlike `IsWindowVisible`, so a hidden parent does not make it
// count as hidden.
bool DialogDriver::IsVisible(int id) const { return GetWindowStyle(Control(id)) & WS_VISIBLE; }

bool DialogDriver::IsChecked(int id) const { return Button_GetCheck(Control(id)) == BST_CHECKED; }

std::vector<std::string> DialogDriver::Lines(int id) const {
  COMBOBOXINFO combo{sizeof combo};
  // A combo box keeps its lines in a list box of its own, so the same list box calls read both.
  const HWND list = GetComboBoxInfo(Control(id), &combo) ? combo.hwndList : Control(id);
  std::vector<std::string> lines;
  for (int line = 0; line < ListBox_GetCount(list); ++line) lines.push_back(ListBoxText(list, line));
  return lines;
}

void DialogDriver::SetText(int id, const std::string& text) {
  const HWND control = UsableControl(id);
  SetWindowTextA(control, text.c_str());
  // Only a single-line edit reports a text that was set.
  if (IsComboBox(control))
    NotifyParent(control, CBN_EDITCHANGE);
  else if (GetWindowStyle(control) & ES_MULTILINE)
    NotifyParent(control, EN_CHANGE);
}

void DialogDriver::Click(int id) { SendMessageA(UsableControl(id), BM_CLICK, 0, 0); }

void DialogDriver::Check(int id, bool checked) {
  // A disabled control that is already as wanted passes; only the click demands an enabled one.
  if (IsChecked(id) != checked) Click(id);
}

void DialogDriver::Select(int id, const std::string& line) {
  const HWND control = UsableControl(id);
  const std::vector<std::string> lines = Lines(id);
  // An exact match, and the first of equal lines. The position in the vector is also the index in
  // the control.
  const std::size_t index = std::ranges::find(lines, line) - lines.begin();
  if (index == lines.size()) throw std::runtime_error(Format("Control %d has no line \"%s\"", id, line));

  // In a list with multiple selection the line is added to those already selected; in the others
  // it replaces the selection.
  if (IsComboBox(control))
    SendMessageA(control, CB_SETCURSEL, index, 0);
  else if (GetWindowStyle(control) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL))
    SendMessageA(control, LB_SETSEL, TRUE, index);
  else
    SendMessageA(control, LB_SETCURSEL, index, 0);
  // One code can serve both kinds of control only while the two are equal.
  static_assert(CBN_SELCHANGE == LBN_SELCHANGE);
  NotifyParent(control, LBN_SELCHANGE);
}

void DialogDriver::ShowPage(int index) {
  // Fails also when the page in front refuses to be left.
  if (!SendMessageA(dialog_, PSM_SETCURSEL, index, 0))
    throw std::runtime_error(Format("Page %d cannot be shown", index));
  Screenshot();
}

void DialogDriver::Screenshot() const { SaveScreenshot(dialog_, Title()); }

}  // namespace support
