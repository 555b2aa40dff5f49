/*
 * Implements the browser's control of two tree panes with a splitter between them, and the helpers
 * that read and search tree items. The control creates both panes in WM_CREATE; they are tree
 * views whose window procedure is wrapped by PaneMessage. A layout turns the panes' redrawing off
 * and the paint that follows turns it on again, so the two belong together. Panes report menu
 * commands and clicks to the dialog, their grandparent, through WM_NOTIFY, and their popup menus
 * hold the state of the view options. MultiTree_RegisterClasses has to run before a control is
 * created, because it also stores the tree view's own procedure.
 */
#include "browsers/multi_tree.h"

#include <tuple>

#include <algorithm>
#include <cmath>
#include <string>

#include "base/string_table.h"
#include "base/text.h"
#include "browsers/browse_pages.h"
#include "browsers/browser_record.h"
#include "platform/vm_dialogs.h"
#include "platform/vm_drawing.h"
#include "platform/vm_memory.h"
#include "resources/browsers/browser_ids.h"
#include "resources/shared_ids.h"

namespace {

constexpr float kFirstRatio = 0.4f;
constexpr int kSideMargin = 3;
constexpr int kTopMargin = 5;
constexpr int kBottomMargin = 3;
constexpr int kSplitterWidth = 6;
constexpr int kDragLimit = 30;       ///< The splitter keeps this far from the hit zone's edges.
constexpr int kLeftOfWindow = 4182;  ///< A pointer left of the window reads as a larger x.
constexpr DWORD kLeftPaneStyle = TVS_HASBUTTONS | TVS_HASLINES | TVS_DISABLEDRAGDROP | TVS_SHOWSELALWAYS;
constexpr DWORD kRightPaneStyle = TVS_HASBUTTONS | TVS_HASLINES | TVS_DISABLEDRAGDROP;
constexpr std::size_t kCompared = 40;  ///< Of an item's text, by `BrowseFindItemByText`.
constexpr std::size_t kLongestText = 4096;

WNDPROC g_TreeBaseProc = nullptr;
NMHDR g_PaneCommandNotify{};
// Static because the click is posted: the message carries only this address, and the dialog reads
// it after NotifyDialog has returned.
NMHDR g_PaneClickNotify{};
bool g_BrowseLeftFocus = false;

// The control and its panes take their records from the pool that the browser's record has at their
// creation and give them back to it: a change of target points the record at another pool meanwhile.
struct MultiTreeState {
  // The left pane's share of the width that remains without margins and splitter. It survives
  // hiding the right pane, so the split comes back with it.
  float ratio;
  HWND left;
  HWND right;
  // The splitter bar last drawn, in client coordinates; empty while none is on the screen.
  RECT tracker;
  HCURSOR sizeCursor;
  BOOL dragging;
  // Stays false for a click without movement, which then leaves the ratio alone.
  BOOL moved;
  BrowserRecord* record;
  Pool* pool;
};

// Lives on the creator's stack, so a pane has to take what it needs during its own WM_CREATE.
struct TreePaneCreateBlock {
  BrowserRecord* record;
  UINT_PTR menuId;
};

struct TreePaneData {
  BrowserRecord* record;
  HMENU menu;
  // A submenu of `menu`, destroyed together with it.
  HMENU popup;
  Pool* pool;
};

constexpr UINT kPaneCommands[] = {ID_BROWSER_PASTE,
                                  ID_BROWSER_EXPAND_ALL,
                                  ID_BROWSER_COPY,
                                  ID_BROWSER_DOCUMENT,
                                  ID_BROWSER_HELP,
                                  ID_BROWSER_SHOW_INHERITED,
                                  ID_BROWSER_SHOW_LEGEND,
                                  ID_BROWSER_SHOW_HIERARCHY,
                                  ID_BROWSER_REGENERATE,
                                  ID_BROWSER_EDIT,
                                  ID_BROWSER_MEMBER_PROPERTIES};

template <class T>
T* AllocateZeroed(BrowserRecord* record) {
  auto* block = static_cast<T*>(vm_PoolAlloc(record->pool, sizeof(T), 0));
  // Fields that are not named become zero. A null result means that the pool had no memory, and
  // the callers check for it.
  if (block) *block = {.record = record, .pool = record->pool};
  return block;
}

/// The client point of a mouse message.
POINT PointOf(LPARAM position) {
  // The casts through short keep the sign: while the mouse is captured, a point left of or above
  // the window has negative coordinates.
  return {static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
}

RECT HitZone(HWND control) {
  RECT zone{};
  GetClientRect(control, &zone);
  // Covers the panes as well, but over them the mouse messages go to the panes. What reaches the
  // control from this zone is the gap between the two.
  InflateRect(&zone, -kSideMargin, -kTopMargin);
  return zone;
}

// The layout reads the client area itself, so the size in the message can stay 0.
void Relayout(HWND control) { SendMessageA(control, WM_SIZE, 0, 0); }

void Layout(HWND control, MultiTreeState& state) {
  RECT client{};
  GetClientRect(control, &client);
  // A client width of 400 leaves 400 - 6 - 6 = 388. At the ratio 0.4 the left pane gets 155
  // pixels, the right one starts at 155 + 3 + 6 = 164 and is 233 wide, which ends it 3 pixels
  // before the edge.
  const int width = client.right - 2 * kSideMargin - kSplitterWidth;
  const int height = client.bottom - kTopMargin - kBottomMargin;
  // Whether the right pane is enabled serves as the flag for the two-pane layout, here and in
  // IsPaneShown.
  if (IsWindowEnabled(state.right)) {
    // Rounded, so that a split the user dragged to comes back at the same pixel on every build.
    const int left = static_cast<int>(std::lround(width * state.ratio));
    MoveWindow(state.left, kSideMargin, kTopMargin, left, height, FALSE);
    MoveWindow(state.right, left + kSideMargin + kSplitterWidth, kTopMargin, width - left, height, FALSE);
  } else {
    MoveWindow(state.left, kSideMargin, kTopMargin, client.right - 2 * kSideMargin, height, FALSE);
  }
  // Keeps the panes from drawing at their new places before the control has erased its background.
  // The invalidation below brings the WM_PAINT in which Paint turns redrawing on again; without
  // that the panes would stay blank.
  SendMessageA(state.left, WM_SETREDRAW, FALSE, 0);
  SendMessageA(state.right, WM_SETREDRAW, FALSE, 0);
  InvalidateRect(control, nullptr, TRUE);
}

/// Whether the pane takes part in the layout. Visibility does not tell: a pane whose redrawing is off is
/// not visible until it is on again.
bool IsPaneShown(const MultiTreeState& state, HWND pane) {
  return pane == state.left || IsWindowEnabled(pane);
}

void Paint(HWND control, const MultiTreeState& state) {
  const HDC dc = GetWindowDC(control);
  for (const HWND pane : {state.left, state.right}) {
    if (!IsPaneShown(state, pane)) continue;
    RECT bounds{};
    GetWindowRect(pane, &bounds);
    MapWindowPoints(nullptr, control, reinterpret_cast<POINT*>(&bounds), 2);
    // The edge lies two pixels outside the pane, within the margins that the layout leaves free.
    InflateRect(&bounds, 2, 2);
    vm_DrawEdge(dc, &bounds, EDGE_SUNKEN, BF_RECT);
  }
  ReleaseDC(control, dc);
  // A second pass, so that both edges are drawn before a pane starts to redraw its items.
  for (const HWND pane : {state.left, state.right}) {
    if (!IsPaneShown(state, pane)) continue;
    SendMessageA(pane, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(pane, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  }
}

// 2 shows both panes and 1 only the left one. Asking for 1 while the right pane is already off
// changes no state, so the stored ratio is not overwritten.
void SetPanes(HWND control, MultiTreeState& state, WPARAM panes) {
  if (panes == 2) {
    EnableWindow(state.right, TRUE);
    ShowWindow(state.right, SW_SHOW);
  } else if (panes == 1 && IsWindowEnabled(state.right)) {
    // Once the right pane is hidden the left one spans the control and tells nothing of the split.
    RECT left{}, right{};
    GetClientRect(state.left, &left);
    GetClientRect(state.right, &right);
    // Panes without any width would divide by zero, so the old ratio stays.
    if (left.right + right.right > 0)
      state.ratio = static_cast<float>(left.right) / (left.right + right.right);
    ShowWindow(state.right, SW_HIDE);
    EnableWindow(state.right, FALSE);
  }
  Relayout(control);
}

void DrawTracker(HWND control, const RECT& tracker) {
  if (IsRectEmpty(&tracker)) return;
  const HDC dc = GetDCEx(control, nullptr, DCX_CACHE);
  // R2_NOT inverts what is on the screen, so drawing the same rectangle a second time removes it.
  // DragSplitter relies on this.
  const int mode = SetROP2(dc, R2_NOT);
  Rectangle(dc, tracker.left, tracker.top, tracker.right, tracker.bottom);
  SetROP2(dc, mode);
  ReleaseDC(control, dc);
}

void DragSplitter(HWND control, MultiTreeState& state, LPARAM position) {
  state.moved = TRUE;
  const RECT zone = HitZone(control);
  // Read without a sign, unlike PointOf: one pixel left of the window gives 65535, which is above
  // kLeftOfWindow and so lands on the left limit rather than the right one.
  int x = LOWORD(position);
  // In a client width of 400 the zone runs from 3 to 397, so the splitter can be dragged between
  // 33 and 367.
  const int leftLimit = zone.left + kDragLimit;
  const int rightLimit = zone.right - kDragLimit;
  const bool corrected = x < leftLimit || x > kLeftOfWindow || x > rightLimit;
  if (x < leftLimit || x > kLeftOfWindow)
    x = leftLimit;
  else if (x > rightLimit)
    x = rightLimit;
  // Puts the pointer back on the limit, so that it does not run away from the bar.
  if (corrected) {
    POINT cursor{x, static_cast<short>(HIWORD(position))};
    ClientToScreen(control, &cursor);
    SetCursorPos(cursor.x, cursor.y);
  }
  RECT client{};
  GetClientRect(control, &client);
  // Removes the bar at its old place before the new one is drawn. On the first move the rectangle
  // is empty and nothing is drawn.
  DrawTracker(control, state.tracker);
  state.tracker = {x - 2, kTopMargin, x + 2, client.bottom - kBottomMargin};
  DrawTracker(control, state.tracker);
}

void EndDrag(HWND control, MultiTreeState& state) {
  ReleaseCapture();
  state.dragging = FALSE;
  if (!state.moved) return;
  state.moved = FALSE;
  RECT client{};
  GetClientRect(control, &client);
  const int width = client.right - 2 * kSideMargin - kSplitterWidth;
  // Inverts the layout's sum. With a client width of 400 and the bar centred at 200, tracker.left
  // is 198 and the ratio (198 - 3) / 388, from which the layout gets a left pane of 195 pixels,
  // ending at 198 again.
  if (width > 0) state.ratio = static_cast<float>(state.tracker.left - kSideMargin) / width;
  // The last bar is not inverted back; the relayout repaints the control and its panes over it.
  state.tracker = {};
  Relayout(control);
}

bool IsInHitZone(HWND control, LPARAM position) {
  const RECT zone = HitZone(control);
  const POINT point = PointOf(position);
  return PtInRect(&zone, point);
}

LRESULT OnControlMessage(HWND control, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  handled = true;
  auto* state = static_cast<MultiTreeState*>(vm_DlgGetData(control));
  if (message == WM_CREATE) {
    auto* record = static_cast<BrowserRecord*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    state = AllocateZeroed<MultiTreeState>(record);
    // -1 from WM_CREATE makes the creation of the window fail.
    if (!state) return -1;
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(control, GWLP_HINSTANCE));
    // As the creator asked for it: WS_VISIBLE is not in the window's style until WM_CREATE has returned.
    const DWORD style = reinterpret_cast<CREATESTRUCTA*>(lParam)->style;
    for (auto [pane, paneStyle, menu] :
         {std::tuple{&state->left, kLeftPaneStyle, IDM_BROWSER_LEFT_PANE},
          std::tuple{&state->right, kRightPaneStyle, IDM_BROWSER_RIGHT_PANE}}) {
      TreePaneCreateBlock block{record, static_cast<UINT_PTR>(menu)};
      *pane = CreateWindowExA(0, kTreePaneClass, nullptr, style | paneStyle, 0, 0, 0, 0, control, nullptr,
                              instance, &block);
    }
    state->ratio = kFirstRatio;
    state->sizeCursor = LoadCursor(nullptr, IDC_SIZEWE);
    // Attached only after the panes exist. Messages that their creation sends to the control find
    // no state and take the default path.
    vm_DlgSetData(control, state);
    return 0;
  }
  // Holds for messages before WM_CREATE and after WM_DESTROY.
  if (!state) {
    handled = false;
    return 0;
  }
  switch (message) {
    case WM_DESTROY:
      // Detached before it is freed, since the window still receives messages after WM_DESTROY.
      // The panes are destroyed later than this and release their own data.
      vm_DlgSetData(control, nullptr);
      vm_PoolFree(state->pool, state);
      return 0;
    case WM_SIZE: Layout(control, *state); return 0;
    case WM_PAINT: {
      // The default handling erases the background and validates the window, so the edges have to
      // be drawn after it.
      const LRESULT result = DefWindowProcA(control, message, wParam, lParam);
      Paint(control, *state);
      return result;
    }
    case MTM_SETPANES: SetPanes(control, *state, wParam); return 0;
    case MTM_GETPANE:
      return reinterpret_cast<LRESULT>(wParam == 1 ? state->left : wParam == 2 ? state->right : nullptr);
    case WM_MOUSEMOVE:
      if (state->dragging)
        DragSplitter(control, *state, lParam);
      else if (IsInHitZone(control, lParam))
        SetCursor(state->sizeCursor);
      return 0;
    case WM_LBUTTONDOWN:
      if (!IsInHitZone(control, lParam)) break;
      state->dragging = TRUE;
      state->moved = FALSE;
      state->tracker = {};
      SetCapture(control);
      return 0;
    case WM_LBUTTONUP:
      if (state->dragging) EndDrag(control, *state);
      return 0;
    // The tree views notify their parent, which is this control, so the dialog learns of
    // selections and expansions only through this forwarding.
    case WM_NOTIFY: SendMessageA(GetParent(control), WM_NOTIFY, wParam, lParam); return 0;
    default: break;
  }
  handled = false;
  return 0;
}

void NotifyDialog(HWND pane, NMHDR& header, UINT_PTR id, int code, bool post) {
  header = {pane, id, static_cast<UINT>(code)};
  const HWND dialog = GetParent(GetParent(pane));
  // A posted notification lets the pane finish its mouse message first; a sent one is complete
  // when the call returns.
  if (post)
    PostMessageA(dialog, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
  else
    SendMessageA(dialog, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
}

/// A declaration of a function or an event, whose properties the dialog can show. Only the pages of objects
/// hold nodes behind their items; a category and "< Empty List >" hold none.
bool IsMemberNode(HWND pane, const TreePaneData& data) {
  // Has to precede the cast: on other pages the item's parameter need not point to a BrowseNode.
  if (BrowseListSlot(data.record->page) < 0) return false;
  const auto* node = reinterpret_cast<const BrowseNode*>(BrowseGetSelectedParam(pane));
  return node && node->memberId != kNoMemberId && !IsClass(node->type);
}

void ShowPaneMenu(HWND pane, const TreePaneData& data, LPARAM position) {
  POINT point = PointOf(position);
  TVHITTESTINFO hit{.pt = point};
  // Selects the item under the pointer first, so that the menu and the properties check refer to
  // it. A click beside the items keeps the old selection.
  if (const HTREEITEM item = TreeView_HitTest(pane, &hit)) TreeView_SelectItem(pane, item);
  const bool offersProperties = IsMemberNode(pane, data);
  if (offersProperties) {
    AppendMenuA(data.popup, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(data.popup, MF_STRING, ID_BROWSER_MEMBER_PROPERTIES, LoadText(IDS_ACTION_PROPERTIES).c_str());
  }
  NotifyDialog(pane, g_PaneClickNotify, 0, PNN_CLICK, true);
  ClientToScreen(pane, &point);
  if (TrackPopupMenu(data.popup, TPM_RIGHTBUTTON, point.x, point.y, 0, pane, nullptr)) UpdateWindow(pane);
  // The popup menu is reused, so both additions have to go again or the menu would grow with each
  // click. The separator has no id of its own: it is the last entry once the properties item is
  // gone.
  if (offersProperties) {
    DeleteMenu(data.popup, ID_BROWSER_MEMBER_PROPERTIES, MF_BYCOMMAND);
    DeleteMenu(data.popup, GetMenuItemCount(data.popup) - 1, MF_BYPOSITION);
  }
}

bool ClickedSelectedText(HWND pane, LPARAM position) {
  const HTREEITEM selected = TreeView_GetSelection(pane);
  RECT text{};
  // TRUE limits the rectangle to the text, so a click on the button, the lines or the space beside
  // them does not count.
  if (!selected || !TreeView_GetItemRect(pane, selected, &text, TRUE)) return false;
  const POINT point = PointOf(position);
  return PtInRect(&text, point);
}

// Works around the tree view's own procedure: setup, commands and menu messages come before it,
// and reactions that need its result, such as the new selection, come after it.
LRESULT PaneMessage(HWND pane, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* data = static_cast<TreePaneData*>(vm_DlgGetData(pane));
  if (message == WM_CREATE) {
    const auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    const auto* block = static_cast<const TreePaneCreateBlock*>(create->lpCreateParams);
    // Without a block or memory the pane stays a plain tree view, and the handling below that
    // needs the data is skipped.
    if (block && (data = AllocateZeroed<TreePaneData>(block->record))) {
      data->menu = LoadMenuA(create->hInstance, MAKEINTRESOURCEA(LOWORD(block->menuId)));
      data->popup = GetSubMenu(data->menu, 0);
      vm_DlgSetData(pane, data);
    }
  } else if (message == WM_DESTROY && data) {
    DestroyMenu(data->menu);
    vm_DlgSetData(pane, nullptr);
    vm_PoolFree(data->pool, data);
    // Keeps both switches below away from the freed block while the base procedure still gets the
    // message.
    data = nullptr;
  }

  // Recorded before the tree view handles the click, so the notifications that the click causes
  // already see the right pane as the active one.
  if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) KL_SetBrowserLeftFocus(pane);
  if (data) {
    switch (message) {
      case WM_COMMAND:
        // lParam is 0 for a command from a menu and a window handle for one from a child control,
        // such as the edit box of a label.
        if (lParam == 0 && std::ranges::count(kPaneCommands, LOWORD(wParam)))
          NotifyDialog(pane, g_PaneCommandNotify, LOWORD(wParam), PNN_COMMAND, false);
        break;
      case PNM_SETMENUTEXT:
        ModifyMenuA(data->popup, static_cast<UINT>(wParam), MF_BYCOMMAND | MF_STRING, wParam,
                    reinterpret_cast<const char*>(lParam));
        break;
      case PNM_CHECKMENUITEM:
        CheckMenuItem(data->popup, static_cast<UINT>(wParam), MF_BYCOMMAND | static_cast<UINT>(lParam));
        break;
      case PNM_ENABLEMENUITEM:
        EnableMenuItem(data->popup, static_cast<UINT>(wParam), MF_BYCOMMAND | static_cast<UINT>(lParam));
        break;
      case PNM_GETMENUSTATE:
        // Returns only the bits asked for: with MF_CHECKED the answer is nonzero exactly when the
        // item is checked.
        return GetMenuState(data->popup, static_cast<UINT>(wParam), MF_BYCOMMAND) & static_cast<UINT>(lParam);
      default: break;
    }
  }

  const LRESULT result = CallWindowProcA(g_TreeBaseProc, pane, message, wParam, lParam);
  if (data) {
    switch (message) {
      case WM_KILLFOCUS: PostMessageA(GetParent(GetParent(pane)), WM_KILLFOCUS, wParam, lParam); break;
      case WM_LBUTTONDOWN:
        // Tested after the base procedure, so a click that selects another item by its text counts
        // as well.
        if (ClickedSelectedText(pane, lParam)) NotifyDialog(pane, g_PaneClickNotify, 0, PNN_CLICK, true);
        break;
      case WM_RBUTTONDOWN: ShowPaneMenu(pane, *data, lParam); break;
      default: break;
    }
  }
  return result;
}

}  // namespace

void MultiTree_RegisterClasses(HINSTANCE instance) {
  WNDCLASSA pane{};
  if (GetClassInfoA(instance, kTreeViewClass, &pane)) {
    // The wrapper must never become its own base: PaneMessage would then call itself without end.
    if (pane.lpfnWndProc != KWTree_SubProc) g_TreeBaseProc = pane.lpfnWndProc;
    // Added to the extra bytes that the tree view reserves for itself, which have to remain. The
    // copy gets a new class name, so other tree views keep their behaviour.
    pane.cbWndExtra += 4;
    pane.lpfnWndProc = KWTree_SubProc;
    pane.hInstance = instance;
    pane.lpszClassName = kTreePaneClass;
    RegisterClassA(&pane);
  }
  const WNDCLASSA control{.style = CS_GLOBALCLASS,
                          .lpfnWndProc = KWMultiTree_MainProc,
                          .cbWndExtra = 4,
                          .hInstance = instance,
                          .hCursor = LoadCursor(nullptr, IDC_ARROW),
                          .hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1),
                          .lpszClassName = kMultiTreeClass};
  RegisterClassA(&control);
}

void MultiTree_UnregisterClass(HINSTANCE instance) { UnregisterClassA(kMultiTreeClass, instance); }

bool IsBrowserLeftFocus() { return g_BrowseLeftFocus; }
void SetBrowserLeftFocus(bool isLeft) { g_BrowseLeftFocus = isLeft; }

extern "C" LRESULT WINAPI KWMultiTree_MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  bool handled = false;
  const LRESULT result = OnControlMessage(window, message, wParam, lParam, handled);
  vm_DlgMessageHook(window, message);
  return handled ? result : DefWindowProcA(window, message, wParam, lParam);
}

extern "C" LRESULT WINAPI KWTree_SubProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = PaneMessage(window, message, wParam, lParam);
  vm_DlgMessageHook(window, message);
  return result;
}

extern "C" void WINAPI KL_SetBrowserLeftFocus(HWND pane) {
  const HWND control = GetParent(pane);
  // The control answers with its left pane for 1. A pane that has no parent counts as not left.
  g_BrowseLeftFocus = control && reinterpret_cast<HWND>(SendMessageA(control, MTM_GETPANE, 1, 0)) == pane;
}

LPARAM BrowseGetItemParam(HWND tree, HTREEITEM item) {
  TVITEMA data{.mask = TVIF_PARAM, .hItem = item};
  // A missing item and a failed query both read as 0, the same as an item without a parameter.
  return item && TreeView_GetItem(tree, &data) ? data.lParam : 0;
}

LPARAM BrowseGetSelectedParam(HWND tree) { return BrowseGetItemParam(tree, TreeView_GetSelection(tree)); }

int BrowseGetItemImage(HWND tree, HTREEITEM item) {
  TVITEMA data{.mask = TVIF_IMAGE, .hItem = item};
  return item && TreeView_GetItem(tree, &data) ? data.iImage : 0;
}

namespace {

std::string ItemText(HWND tree, HTREEITEM item, std::size_t longest) {
  // One character more than the longest text, for the terminator. The string is cut at that
  // terminator afterwards, so its length is that of the text.
  std::string text(longest + 1, '\0');
  TVITEMA data{
      .mask = TVIF_TEXT, .hItem = item, .pszText = text.data(), .cchTextMax = static_cast<int>(text.size())};
  if (!TreeView_GetItem(tree, &data)) return {};
  text.resize(std::char_traits<char>::length(text.c_str()));
  return text;
}

}  // namespace

std::string BrowseGetItemText(HWND tree, HTREEITEM item) {
  return item ? ItemText(tree, item, kLongestText) : std::string();
}

std::string BrowseGetSelectedText(HWND tree) {
  const HTREEITEM selected = TreeView_GetSelection(tree);
  return selected ? ItemText(tree, selected, kLongestText) : std::string();
}

HTREEITEM BrowseNextItem(HWND tree, HTREEITEM item) {
  if (const HTREEITEM child = TreeView_GetChild(tree, item)) return child;
  // Visits the tree in display order, collapsed branches included: the first child, else the next
  // sibling, else the next sibling of the nearest ancestor that has one. Null after the last item.
  for (HTREEITEM at = item; at; at = TreeView_GetParent(tree, at))
    if (const HTREEITEM next = TreeView_GetNextSibling(tree, at)) return next;
  return nullptr;
}

HTREEITEM BrowseFindItemByText(HWND tree, std::string_view text) {
  const std::string wanted(CutText(text, kCompared));
  for (HTREEITEM item = TreeView_GetRoot(tree); item; item = BrowseNextItem(tree, item))
    if (CutText(ItemText(tree, item, kLongestText), kCompared) == wanted) return item;
  return nullptr;
}

bool BrowseIsCategoryItem(HWND tree, HTREEITEM item) {
  const int image = BrowseGetItemImage(tree, item);
  // Pictures 1 to 9 belong to categories, and those of members start at 10, so the picture alone
  // tells them apart in the right pane. A null item reads as picture 0.
  return item && image >= 1 && image <= 9;
}

int BrowseGetSelectedCategory(HWND tree) {
  const HTREEITEM selected = TreeView_GetSelection(tree);
  if (BrowseIsCategoryItem(tree, selected)) return BrowseGetItemImage(tree, selected);
  // A member answers with the category it stands directly under. -1 means no selection, or neither
  // the item nor its parent is a category.
  const HTREEITEM parent = selected ? TreeView_GetParent(tree, selected) : nullptr;
  return BrowseIsCategoryItem(tree, parent) ? BrowseGetItemImage(tree, parent) : -1;
}

HTREEITEM BrowseFindTopItemByImage(HWND tree, int image) {
  // Walks the top level only, in contrast to BrowseFindItemByText, which also descends into the
  // branches.
  for (HTREEITEM item = TreeView_GetRoot(tree); item; item = TreeView_GetNextSibling(tree, item))
    if (BrowseGetItemImage(tree, item) == image) return item;
  return nullptr;
}
