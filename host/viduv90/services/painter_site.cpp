/*
 * Carries out drag and drop on two paths. StartDrag follows the mouse in a message loop of its own
 * until a release or a cancel, and OleDropTarget receives the drags that OLE brings. Both feed a
 * Drag, which turns positions into enter, over, leave and drop calls on the target under the
 * pointer. For its own drags the site finds that target through the windows registered with it.
 */
#include "host/viduv90/services/painter_site.h"

#include <windowsx.h>

#include "base/scope_guards.h"

namespace host {
namespace {

constexpr DWORD kMouseButtons = MK_LBUTTON | MK_RBUTTON;

/// One drag, as its targets hear of it.
class Drag {
 public:
  Drag(UINT format, void* data, DWORD allowed) : format_(format), data_(data), allowed_(allowed) {}

  DWORD MoveTo(const UB_InterfacePtr<IUB_DropTarget>& target, POINT point, DWORD keys) {
    // The old target hears that the drag has left before the new one hears that it enters.
    if (target != target_) Leave();
    Note(point, keys);
    // After Leave the old value is null, so a new target gets DragEnter and an unchanged one
    // DragOver. A null target also counts as entering, but Call then does nothing.
    const bool enters = !std::exchange(target_, target);
    return effect_ = Call(enters ? &IUB_DropTarget::DragEnter : &IUB_DropTarget::DragOver);
  }

  DWORD Drop(POINT point, DWORD keys) {
    Note(point, keys);
    // Goes by the answer to the last move: a target that refused it gets DragLeave instead of
    // Drop.
    const DWORD effect = effect_ == DROPEFFECT_NONE ? effect_ : Call(&IUB_DropTarget::Drop);
    if (effect_ == DROPEFFECT_NONE) Leave();
    return effect;
  }

  void Leave() {
    Call(&IUB_DropTarget::DragLeave);
    target_.reset();
  }

 private:
  void Note(POINT point, DWORD keys) {
    // Noted once, at the first event with a button down, because the button is no longer among the
    // keys when it is released. With both buttons down the right one counts.
    if (!button_ && (keys & kMouseButtons))
      button_ = keys & MK_RBUTTON ? kDragWithRightButton : kDragWithLeftButton;
    point_ = point;
    keys_ = keys;
  }

  // The operations of a drop target share one signature, so a single member pointer serves for
  // them all.
  DWORD Call(decltype(&IUB_DropTarget::Drop) operation) const {
    DWORD effect = DROPEFFECT_NONE;
    // The copy holds a reference, so the target lasts through the call even if target_ changes
    // meanwhile.
    if (const auto target = target_)
      (*target.*operation)(format_, data_, keys_ | button_, point_.x, point_.y, allowed_, &effect);
    // Keeps a target to what the source allows: an answer of copy and move, with only copy
    // allowed, becomes copy.
    return effect & allowed_;
  }

  const UINT format_;
  void* const data_;
  const DWORD allowed_;
  UB_InterfacePtr<IUB_DropTarget> target_;
  POINT point_{};
  DWORD keys_ = 0;
  DWORD button_ = 0;
  DWORD effect_ = DROPEFFECT_NONE;
};

/// Passes OLE's drags on to a target.
class OleDropTarget final : public CountedObject<IDropTarget> {
 public:
  explicit OleDropTarget(IUB_DropTarget* target) : target_(target) {}

  HRESULT WINAPI DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override {
    // The drag has only a plain pointer to the data, so this reference keeps the object alive
    // until End.
    data_ = data;
    drag_.emplace(kOleDragFormat, data, *effect);
    // The new drag has no target yet, so this first move reaches the target as DragEnter.
    return DragOver(keys, point, effect);
  }

  HRESULT WINAPI DragOver(DWORD keys, POINTL point, DWORD* effect) override {
    *effect = drag_ ? drag_->MoveTo(target_, {point.x, point.y}, keys) : DROPEFFECT_NONE;
    return S_OK;
  }

  HRESULT WINAPI DragLeave() override {
    if (drag_) drag_->Leave();
    return End();
  }

  HRESULT WINAPI Drop(IDataObject*, DWORD keys, POINTL point, DWORD* effect) override {
    // The target may revoke its registration during the drop, which could release the last other
    // reference to this object.
    const UB_InterfacePtr<IDropTarget> self(this);
    *effect = drag_ ? drag_->Drop({point.x, point.y}, keys) : DROPEFFECT_NONE;
    return End();
  }

 private:
  HRESULT End() {
    drag_.reset();
    data_.reset();
    return S_OK;
  }

  const UB_InterfacePtr<IUB_DropTarget> target_;
  UB_InterfacePtr<IDataObject> data_;
  std::optional<Drag> drag_;
};

void ShowEffect(DWORD effect) {
  // OLE keeps its cursors for move, copy and link under 2, 3 and 4.
  const int id = effect & DROPEFFECT_MOVE ? 2 : effect & DROPEFFECT_COPY ? 3 : 4;
  const HCURSOR cursor = LoadCursorA(GetModuleHandleA("ole32.dll"), MAKEINTRESOURCEA(id));
  // No effect shows the "no" cursor; the arrow stands in when OLE's cursor can't be loaded.
  SetCursor(effect && cursor ? cursor : LoadCursor(nullptr, effect ? IDC_ARROW : IDC_NO));
}

/// False when the drag has lost the mouse, or the program is to end.
bool NextDragMessage(HWND capture, MSG& message) {
  // Another window that takes the capture ends the drag.
  while (GetCapture() == capture) {
    if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      // Posted again so that the program's outer message loop still sees it.
      if (message.message == WM_QUIT) PostQuitMessage(static_cast<int>(message.wParam));
      return message.message != WM_QUIT;
    }
    // Looked at only when the queue is empty, so a release that is still waiting is handled as a
    // drop first. Both buttons up with no message left means that the release went elsewhere.
    if (GetKeyState(VK_LBUTTON) >= 0 && GetKeyState(VK_RBUTTON) >= 0) break;
    WaitMessage();
  }
  return false;
}

// A fresh button press cancels as Escape does, since the drag began with its button already down.
bool IsCancel(const MSG& message) {
  return (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) ||
         message.message == WM_LBUTTONDOWN || message.message == WM_RBUTTONDOWN;
}

}  // namespace

HRESULT PainterSite::RegisterViewWindow(HWND window, IUB_DropTarget* target) {
  if (!IsWindow(window) || !target) return E_INVALIDARG;
  // A window registered again gets the new target in place of the old.
  return Guarded([&] { targets_[window] = target; });
}

HRESULT PainterSite::RegisterDropTarget(HWND window, IUB_DropTarget* target) {
  // OLE takes its own reference to the object, so the local one may end here.
  return Guarded([&] { return RegisterDragDrop(window, Make<OleDropTarget>(target).get()); });
}

// Returns only when the drag is over, and then tells a drop from a cancel by its result. Each move
// adds the effect shown to lastDrag_.
HRESULT PainterSite::StartDrag(UINT format, void* data, void*, DWORD allowed, DWORD* effect) {
  *effect = DROPEFFECT_NONE;
  lastDrag_ = {};
  Drag drag(format, data, allowed);
  SetCapture(frame_);
  for (MSG message; NextDragMessage(frame_, message) && !IsCancel(message);) {
    const bool isRelease = message.message == WM_LBUTTONUP || message.message == WM_RBUTTONUP;
    if (!isRelease && message.message != WM_MOUSEMOVE) {
      // Paint, timer and other messages still reach their windows during the drag, but keyboard
      // messages are dropped.
      if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST) DispatchMessageA(&message);
      continue;
    }
    POINT point{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
    // Mouse messages carry client coordinates of their own window, while targets are found by
    // screen point.
    ClientToScreen(message.hwnd, &point);
    const DWORD keys = GET_KEYSTATE_WPARAM(message.wParam);
    const DWORD released = message.message == WM_LBUTTONUP ? MK_LBUTTON : isRelease ? MK_RBUTTON : 0;
    // A release message no longer lists its button as down. It is added back for this last move,
    // so that the target judges it like the moves before; Drop then gets the keys without it.
    lastDrag_.shown.push_back(drag.MoveTo(TargetAt(point), point, keys | released));
    ShowEffect(lastDrag_.shown.back());
    if (!isRelease) continue;

    // The mouse is freed before the drop, so the target may open a window of its own while it
    // handles it.
    ReleaseCapture();
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    *effect = lastDrag_.dropped = drag.Drop(point, keys);
    return DRAGDROP_S_DROP;
  }
  ReleaseCapture();
  drag.Leave();
  return DRAGDROP_S_CANCEL;
}

UB_InterfacePtr<IUB_DropTarget> PainterSite::TargetAt(POINT point) const {
  // A window of another top-level window over the point hides the frame's targets. A frame that
  // isn't visible skips this test, and its windows are searched by position alone.
  const bool isCovered = IsWindowVisible(frame_) && GetAncestor(WindowFromPoint(point), GA_ROOT) != frame_;
  for (HWND window = isCovered ? nullptr : frame_; window;) {
    // The search goes down from the frame, so of two nested registered windows the outer one is
    // found.
    if (const auto found = targets_.find(window); found != targets_.end()) return found->second;
    POINT inside = point;
    ScreenToClient(window, &inside);
    const HWND child = ChildWindowFromPointEx(window, inside, CWP_SKIPINVISIBLE);
    // The call returns the window itself where no child lies at the point, and null outside it;
    // both end the search.
    window = child == window ? nullptr : child;
  }
  return nullptr;
}

}  // namespace host
