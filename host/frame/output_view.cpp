/*
 * Shows the output lines of one selected tab in a list box and keeps the row of tabs below it.
 * Update and Select both lead to AppendNewLines, which asks for the lines beyond those already
 * held. Two orders have to match: tabs_ with the tab control, and lines_ with the list box, since
 * indexes of the controls are used to look up both vectors. Tab names are compared without regard
 * to case.
 */
#include "host/frame/output_view.h"

#include <windowsx.h>

#include "base/scope_guards.h"
#include "base/text.h"

namespace host {
namespace {

constexpr int kTabRowHeight = 24;
constexpr int kLineMargin = 8;

}  // namespace

void OutputView::CreateIn(HWND frame) {
  Create("KWOutput90", frame, WS_CHILD | WS_CLIPCHILDREN);
  // The list must stay unsorted to match lines_. LBS_NOTIFY brings the double click, and
  // LBS_WANTKEYBOARDINPUT brings the WM_VKEYTOITEM that handles Enter.
  list_ = CreateControl(
      WC_LISTBOXA, hwnd(),
      LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_USETABSTOPS | LBS_WANTKEYBOARDINPUT | WS_VSCROLL | WS_HSCROLL,
      WS_EX_CLIENTEDGE);
  tabControl_ = CreateControl(WC_TABCONTROLA, hwnd(), TCS_BUTTONS | TCS_FLATBUTTONS | TCS_FOCUSNEVER);
}

bool OutputView::Update(const std::string& tab) {
  if (EqualsNoCase(tab, selected_)) AppendNewLines();
  if (std::ranges::any_of(tabs_, [&](const std::string& known) { return EqualsNoCase(known, tab); }))
    return false;
  const TCITEMA item{.mask = TCIF_TEXT, .pszText = tabs_.emplace_back(tab).data()};
  // Inserting at the end keeps the control's index equal to that in tabs_.
  TabCtrl_InsertItem(tabControl_, tabs_.size() - 1, &item);
  return true;
}

void OutputView::Select(const std::string& tab) {
  // This adds an unknown tab, so the search below finds it. For the tab already selected it has
  // taken up the new lines, and nothing else is left to do.
  Update(tab);
  if (EqualsNoCase(tab, selected_)) return;
  const auto found =
      std::ranges::find_if(tabs_, [&](const std::string& known) { return EqualsNoCase(known, tab); });
  TabCtrl_SetCurSel(tabControl_, found - tabs_.begin());
  selected_ = tab;
  lines_.clear();
  widestLine_ = 0;
  const RedrawLock lock(list_);
  ListBox_ResetContent(list_);
  AppendNewLines();
}

LRESULT OutputView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: PlaceControls(); break;
    case WM_NOTIFY:
      // Select gets a reference into tabs_, which holds because a known tab does not make Update
      // grow the vector.
      if (reinterpret_cast<NMHDR*>(lParam)->code == TCN_SELCHANGE)
        Select(tabs_.at(TabCtrl_GetCurSel(tabControl_)));
      break;
    case WM_COMMAND:
      if (HIWORD(wParam) == LBN_DBLCLK) FollowSelectedLine();
      if (HIWORD(wParam) == LBN_SETFOCUS) ShowWhereTheKeysAre();
      break;
    case WM_VKEYTOITEM:
      if (LOWORD(wParam) == VK_RETURN) FollowSelectedLine();
      break;
  }
  return Window::OnMessage(message, wParam, lParam);
}

void OutputView::PlaceControls() {
  const RECT area = ClientArea(hwnd());
  Place(list_, {0, 0, area.right, area.bottom - kTabRowHeight - 2});
  Place(tabControl_, {0, area.bottom - kTabRowHeight, area.right, area.bottom});
}

void OutputView::AppendNewLines() {
  const WindowDc dc(list_);
  for (OutputLine& line : OutputLinesOf(selected_, lines_.size())) {
    ListBox_AddString(list_, line.text.c_str());
    widestLine_ = std::max(widestLine_, dc.TextWidth(line.text));
    lines_.push_back(std::move(line));
  }
  // A list box does not work out its own scroll width, so the widest line has to be tracked.
  ListBox_SetHorizontalExtent(list_, widestLine_ + kLineMargin);
  ListBox_SetTopIndex(list_, lines_.size() - 1);
}

void OutputView::ShowWhereTheKeysAre() {
  const int count = ListBox_GetCount(list_);
  if (count > 0 && ListBox_GetCurSel(list_) == LB_ERR) ListBox_SetCurSel(list_, count - 1);
}

void OutputView::FollowSelectedLine() {
  const int index = ListBox_GetCurSel(list_);
  // The copy stays valid even if new output makes lines_ move while the line is being followed.
  if (index != LB_ERR) FollowOutputLine(OutputLine(lines_.at(index)));
}

}  // namespace host
