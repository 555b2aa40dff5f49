/*
 * Subclasses the standard list box so that its lines carry check marks. `WithCheckMarks` swaps the
 * window procedure of a class description and reserves room for a pointer; `CheckListProc` stores
 * a `CheckList` there at WM_NCCREATE and deletes it after WM_NCDESTROY. The object handles the
 * mark messages and the drawing itself and leaves the rest to the list box's own procedure. It
 * then repeats additions and deletions in `marks_`, which has to stay parallel to the lines.
 */
#include "host/vizi90/windows/check_list.h"

#include <windowsx.h>

#include <memory>
#include <string>
#include <vector>

#include "base/result.h"
#include "platform/vm_dialogs.h"

namespace host {
namespace {

constexpr int kTextGap = 3;

// Set by `WithCheckMarks` and shared by all check lists, so that call has to come before the first
// window.
WNDPROC listBoxProcedure;
int objectOffset;  ///< Of the window word that follows the list box's own.

/// The item data of the lines is the parent's, so the marks are kept beside the list.
class CheckList {
 public:
  explicit CheckList(HWND window) : window_(window) {}

  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case CLM_GETCHECK: return wParam < marks_.size() && marks_[wParam];
      case CLM_SETCHECK: return SetMark(wParam, lParam != 0) ? 0 : LB_ERR;
      // Windows sends this to the parent of an owner-drawn control, so the parent has to pass it
      // on to the list.
      case WM_DRAWITEM: Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
      case WM_LBUTTONDOWN:
      // The second of two quick clicks arrives as a double click and has to toggle too.
      case WM_LBUTTONDBLCLK: OnClick({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); break;
      case WM_KEYDOWN:
        if (wParam == VK_SPACE) Toggle(Default(LB_GETCARETINDEX, 0, 0));
        break;
    }
    // The list box goes first, because its result tells where a new line went; a sorted list
    // decides that itself.
    const LRESULT result = Default(message, wParam, lParam);
    FollowLines(message, wParam, result);
    return result;
  }

 private:
  LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam) const {
    return CallWindowProcA(listBoxProcedure, window_, message, wParam, lParam);
  }

  void FollowLines(UINT message, WPARAM wParam, LRESULT result) {
    if ((message == LB_ADDSTRING || message == LB_INSERTSTRING) && result >= 0)
      marks_.insert(marks_.begin() + result, false);
    else if (message == LB_DELETESTRING && wParam < marks_.size())
      marks_.erase(marks_.begin() + wParam);
    else if (message == LB_RESETCONTENT)
      marks_.clear();
  }

  bool SetMark(std::size_t line, bool checked) {
    if (line >= marks_.size()) return false;
    marks_[line] = checked;
    InvalidateRect(window_, nullptr, FALSE);
    return true;
  }

  void Toggle(std::size_t line) {
    // Without a caret the index is LB_ERR, which turns into a huge number here and changes
    // nothing. CLM_SETCHECK bypasses this notice, so the parent hears only of the user's changes.
    if (line < marks_.size() && SetMark(line, !marks_[line]))
      FORWARD_WM_COMMAND(GetParent(window_), GetDlgCtrlID(window_), window_, LBN_SELCHANGE, SendMessageA);
  }

  void OnClick(POINT at) {
    // This is the nearest line even for a point below the last one, hence the test against the
    // mark's bounds.
    const WORD line = LOWORD(Default(LB_ITEMFROMPOINT, 0, MAKELPARAM(at.x, at.y)));
    RECT bounds{};
    Default(LB_GETITEMRECT, line, reinterpret_cast<LPARAM>(&bounds));
    const RECT mark = MarkBounds(bounds);
    if (PtInRect(&mark, at)) Toggle(line);
  }

  static RECT MarkBounds(const RECT& line) {
    // A square as high as the line: for a line from (0, 16) to (100, 32) it spans 1 to 17 across,
    // and the label starts at 20.
    return {line.left + 1, line.top, line.left + 1 + line.bottom - line.top, line.bottom};
  }

  void Draw(const DRAWITEMSTRUCT& item) const {
    if (item.itemID >= marks_.size()) return;
    std::string text(Default(LB_GETTEXTLEN, item.itemID, 0), '\0');
    Default(LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(text.data()));

    const bool selected = item.itemState & ODS_SELECTED;
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    RECT mark = MarkBounds(item.rcItem);
    RECT label{mark.right + kTextGap, item.rcItem.top, item.rcItem.right, item.rcItem.bottom};
    DrawFrameControl(item.hDC, &mark, DFC_BUTTON,
                     DFCS_BUTTONCHECK | DFCS_FLAT | (marks_[item.itemID] ? DFCS_CHECKED : 0));
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    DrawTextA(item.hDC, text.c_str(), -1, &label, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (item.itemState & ODS_FOCUS) DrawFocusRect(item.hDC, &item.rcItem);
  }

  HWND window_;
  std::vector<bool> marks_;
};

LRESULT CALLBACK CheckListProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return Guarded(LRESULT{0}, [&] {
    if (message == WM_NCCREATE) {
      SetWindowLongA(window, GWL_STYLE,
                     GetWindowLongA(window, GWL_STYLE) | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
      SetWindowLongPtrA(window, objectOffset, reinterpret_cast<LONG_PTR>(new CheckList(window)));
    }
    auto* const list = reinterpret_cast<CheckList*>(GetWindowLongPtrA(window, objectOffset));
    // Deletes the object on leaving, once `Handle` has used it for the window's last message.
    const std::unique_ptr<CheckList> ending(message == WM_NCDESTROY ? list : nullptr);
    return list ? list->Handle(message, wParam, lParam)
                : CallWindowProcA(listBoxProcedure, window, message, wParam, lParam);
  });
}

}  // namespace

WNDCLASSA WithCheckMarks(WNDCLASSA listBox) {
  // Needs the plain list box: with a description that was already changed, `CheckListProc` would
  // end up calling itself.
  listBoxProcedure = std::exchange(listBox.lpfnWndProc, CheckListProc);
  objectOffset = listBox.cbWndExtra;
  listBox.cbWndExtra += sizeof(CheckList*);
  return listBox;
}

}  // namespace host
