/*
 * Runs the frame window and divides its client area between the toolbar, the MDI client, the
 * output and the status line. Open has to come before the other calls, since it creates the
 * children that they use. Reports about status and output may come from other threads: they pass
 * through Invoke, which queues them under a lock and wakes the window with a posted message.
 * Sizing, showing the output and dragging the splitter all end in PlaceChildren, which derives the
 * layout anew from the current sizes.
 */
#include "host/frame/main_window.h"

#include <windowsx.h>

#include "base/controls.h"
#include "host/frame/resource_ids.h"
#include "host/viduv90/controls.h"
#include "host/viduv90/resource_ids.h"
#include "host/vizi90/windows/placement.h"
#include "platform/system_services.h"
#include "platform/vm_dialogs.h"
#include "platform/workspace.h"

namespace host {
namespace {

constexpr UINT kMessageRunInvoked = WM_APP;
constexpr SIZE kFrameSize{1120, 700};
constexpr int kSplitterHeight = 4;
constexpr int kMinimumHeight = 60;

int HeightOf(HWND window) {
  RECT bounds{};
  GetWindowRect(window, &bounds);
  return bounds.bottom - bounds.top;
}

}  // namespace

void MainWindow::Open() {
  Create("KWFrame90", nullptr, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN);
  // The icon is set on the window class after creation, so it holds for every window of that
  // class.
  SetClassLongPtrA(
      hwnd(), GCLP_HICON,
      reinterpret_cast<LONG_PTR>(LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_FRAME))));
  mdiClient_ = CreateMdiClient(hwnd());
  statusLine_ = CreateControl(STATUSCLASSNAMEA, hwnd(), SBARS_SIZEGRIP);
  output_->CreateIn(hwnd());
  // The toolbar comes last because WM_SIZE takes its presence as the sign that all children exist.
  // Sizes that arrive earlier are ignored, and the Place below brings the first real layout.
  toolbar_.emplace(hwnd());

  Place(hwnd(), {0, 0, std::min<int>(kFrameSize.cx, GetSystemMetrics(SM_CXFULLSCREEN)),
                 std::min<int>(kFrameSize.cy, GetSystemMetrics(SM_CYFULLSCREEN))});
  CenterOver(nullptr, hwnd());
  RequestCommandStates();
}

void MainWindow::OnStatusText(const std::string& text) {
  // The text is captured by value, since the action may run after the caller's string is gone.
  Invoke([this, text] {
    SetWindowTextA(statusLine_, text.c_str());
    // Paints the line at once, so that it also shows while this thread is busy and handles no
    // messages.
    UpdateWindow(statusLine_);
  });
}

void MainWindow::OnOutputChanged(const std::string& tab) {
  Invoke([this, tab] {
    // A tab that is new comes to the front by itself; a known one only takes up its lines.
    // OnShowOutput calls Invoke again from within this action, which is why RunInvoked must not
    // hold the lock while it runs actions.
    if (output_->Update(tab)) OnShowOutput(tab);
  });
}

void MainWindow::OnShowOutput(const std::string& tab) {
  Invoke([this, tab] {
    output_->Select(tab);
    if (!isOutputShown()) ShowOutput(true);
    RedrawWindow(output_->hwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  });
}

namespace {

BOOL CALLBACK CollectPane(HWND window, LPARAM panes) {
  char name[64] = "";
  GetClassNameA(window, name, sizeof name);
  // Hidden panes are left out, because the focus would vanish in them.
  if (IsWindowVisible(window) &&
      (std::string_view(name) == kTreeViewClass || std::string_view(name) == kListViewClass))
    reinterpret_cast<std::vector<HWND>*>(panes)->push_back(window);
  return TRUE;
}

}  // namespace

std::vector<HWND> MainWindow::FocusStops() const {
  std::vector<HWND> stops;
  if (const auto document = reinterpret_cast<HWND>(SendMessageA(mdiClient_, WM_MDIGETACTIVE, 0, 0))) {
    EnumChildWindows(document, CollectPane, reinterpret_cast<LPARAM>(&stops));
    const auto place = [](HWND window) {
      RECT bounds{};
      GetWindowRect(window, &bounds);
      return std::pair(bounds.left, bounds.top);
    };
    // Windows enumerates children in their stacking order, so the panes are sorted by their left
    // and then their top edge on the screen.
    std::ranges::stable_sort(stops, {}, place);
  }
  // Without lines the output would show nothing of the keys.
  if (isOutputShown() && output_->hasLines()) stops.push_back(output_->lines());
  return stops;
}

bool MainWindow::MovesFocus(const MSG& message) const {
  // Ctrl+F6 stays with the MDI client, which switches documents with it. The check of the root
  // window leaves the key alone in dialogs and other top-level windows.
  if (message.message != WM_KEYDOWN || message.wParam != VK_F6 || GetKeyState(VK_CONTROL) < 0 ||
      GetKeyState(VK_MENU) < 0 || GetAncestor(message.hwnd, GA_ROOT) != hwnd())
    return false;
  const std::vector<HWND> stops = FocusStops();
  if (stops.empty()) return true;
  const HWND focus = GetFocus();
  // The focus may sit in a child of a stop, such as the edit box of a label being renamed, and
  // still counts as being there.
  const auto current =
      std::ranges::find_if(stops, [focus](HWND stop) { return stop == focus || IsChild(stop, focus); });
  const auto count = std::ssize(stops);
  const bool backwards = GetKeyState(VK_SHIFT) < 0;
  std::ptrdiff_t next = backwards ? count - 1 : 0;
  // Adding count - 1 steps back without going negative. With three stops, Shift+F6 on the first
  // gives (0 + 2) % 3 = 2, and F6 on the last gives (2 + 1) % 3 = 0. With the focus elsewhere, F6
  // starts at the first stop and Shift+F6 at the last.
  if (current != stops.end()) next = (current - stops.begin() + (backwards ? count - 1 : 1)) % count;
  SetFocus(stops[next]);
  return true;
}

void MainWindow::OnCommandsChanged() {
  toolbar_->Update();
  const HMENU menu = GetMenu(hwnd());
  CheckMenuItem(menu, ID_FRAME_OUTPUT, isOutputShown() ? MF_CHECKED : MF_UNCHECKED);
  EnableMenuItem(menu, ID_FRAME_SOURCE_CONTROL,
                 sys_GetWorkspace() && EditionHasSourceControl() ? MF_ENABLED : MF_GRAYED);
}

LRESULT MainWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      // Returning without DefaultFrameProc matters here, as the default handling would stretch the
      // MDI client over the whole client area. A minimized frame has no area to divide.
      if (toolbar_ && wParam != SIZE_MINIMIZED) PlaceChildren();
      return 0;
    case WM_COMMAND:
      if (OnCommand(LOWORD(wParam))) return 0;
      break;
    case WM_MENUSELECT: OnMenuSelect(LOWORD(wParam), HIWORD(wParam)); break;
    // The splitter is all that shows of the client area.
    case WM_SETCURSOR:
      if (reinterpret_cast<HWND>(wParam) != hwnd() || LOWORD(lParam) != HTCLIENT) break;
      SetCursor(LoadCursor(nullptr, IDC_SIZENS));
      return TRUE;
    case WM_LBUTTONDOWN: SetCapture(hwnd()); break;
    case WM_MOUSEMOVE:
      // The capture marks a drag in progress and keeps the moves coming when the mouse leaves the
      // narrow splitter.
      if (GetCapture() == hwnd()) DragSplitterTo(GET_Y_LPARAM(lParam));
      break;
    case WM_LBUTTONUP: ReleaseCapture(); break;
    case kMessageRunInvoked: RunInvoked(); return 0;
    case WM_CLOSE:
      // The message is not passed on, since the default handling would destroy the window, which
      // belongs to its owner.
      CloseDocuments();
      PostQuitMessage(0);
      return 0;
  }
  return DefaultFrameProc(hwnd(), message, wParam, lParam);
}

bool MainWindow::OnCommand(UINT id) {
  switch (id) {
    case ID_FRAME_NEW_PAINTER: openPainter_(); return true;
    case ID_FRAME_OUTPUT: ShowOutput(!isOutputShown()); return true;
    case ID_FRAME_SOURCE_CONTROL: setUpSourceControl_(); return true;
    default: return false;
  }
}

void MainWindow::OnMenuSelect(UINT id, UINT flags) {
  constexpr UINT kMenuClosed = 0xFFFF;
  // For a submenu the id is merely a position, so it has no description. A closed menu sets all
  // flag bits and ends up with an empty text too, while SB_SIMPLE then brings back the normal
  // status line.
  const std::string description = flags & (MF_POPUP | MF_SYSMENU) ? "" : CommandDescription(id);
  SendMessageA(statusLine_, SB_SIMPLE, flags != kMenuClosed, 0);
  SendPointer(statusLine_, SB_SETTEXTA, SB_SIMPLEID | SBT_NOBORDERS, description.c_str());
}

void MainWindow::PlaceChildren() {
  SendMessageA(toolbar_->hwnd(), TB_AUTOSIZE, 0, 0);
  SendMessageA(statusLine_, WM_SIZE, 0, 0);
  RECT area = ClientArea(hwnd());
  area.top += HeightOf(toolbar_->hwnd());
  area.bottom -= HeightOf(statusLine_);
  if (isOutputShown()) {
    // The documents keep their minimum height first. With an area from 30 to 600 and an output
    // height of 150, the output starts at 450 and the documents end at 446. With a bottom of 200
    // it starts at 90 instead of 50.
    const int top = std::max(area.top + kMinimumHeight, area.bottom - outputHeight_);
    Place(output_->hwnd(), {0, top, area.right, area.bottom});
    area.bottom = top - kSplitterHeight;
  }
  Place(mdiClient_, area);
}

void MainWindow::ShowOutput(bool shown) {
  // The focus has to leave the output before it is hidden, or the keys would go to a window that
  // nobody sees.
  if (!shown && IsChild(output_->hwnd(), GetFocus())) SetFocus(mdiClient_);
  ShowWindow(output_->hwnd(), shown ? SW_SHOWNA : SW_HIDE);
  PlaceChildren();
}

// The output's own style is read because IsWindowVisible would also say no while the frame itself
// is still hidden.
bool MainWindow::isOutputShown() const { return GetWindowStyle(output_->hwnd()) & WS_VISIBLE; }

void MainWindow::DragSplitterTo(int y) {
  // Half the splitter's height keeps its middle under the mouse. With a client bottom of 600, a
  // status line of 20 and y at 400, the height is 178, which puts the splitter from 398 to 402.
  outputHeight_ = std::max<int>(kMinimumHeight,
                                ClientArea(hwnd()).bottom - HeightOf(statusLine_) - y - kSplitterHeight / 2);
  PlaceChildren();
}

void MainWindow::Invoke(std::function<void()> action) {
  if (GetWindowThreadProcessId(hwnd(), nullptr) == GetCurrentThreadId()) {
    // What other threads have queued runs before this action, so a later report does not overtake
    // it.
    RunInvoked();
    return action();
  }
  const std::lock_guard lock(lock_);
  // One message serves the whole queue, so it is posted only for the first entry. Posting before
  // the push is fine, because RunInvoked waits for the lock.
  if (invoked_.empty()) PostMessageA(hwnd(), kMessageRunInvoked, 0, 0);
  invoked_.push_back(std::move(action));
}

void MainWindow::RunInvoked() {
  std::unique_lock lock(lock_);
  // The queue is emptied under the lock but run without it, so that actions can call Invoke and
  // other threads can queue more meanwhile.
  const auto actions = std::exchange(invoked_, {});
  lock.unlock();
  for (const auto& action : actions) action();
}

}  // namespace host
