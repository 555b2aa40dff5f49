/*
 * Ties C++ objects to windows. KW_WndProc looks the window up in the list of attached objects, or
 * attaches an object while the window is being created, and passes the message to Dispatch.
 * Dispatch offers it first to the child it concerns and then to the object's own WindowProc.
 * Detach ends the tie, and depth_ delays OnFinalMessage until the outermost running call has left.
 * The list, the pending object and the property atom are static and unlocked, so one thread must
 * own them all.
 */
#include "base/window_object.h"

#include "base/module.h"
#include "base/result.h"

namespace {

/// The child on whose behalf its parent receives the message, or null.
HWND ReflectionTarget(HWND parent, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NOTIFY: return lParam ? reinterpret_cast<const NMHDR*>(lParam)->hwndFrom : nullptr;
    case WM_DRAWITEM: return lParam ? reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem : nullptr;
    case WM_MEASUREITEM:
    case WM_DELETEITEM: return wParam ? GetDlgItem(parent, static_cast<int>(wParam)) : nullptr;
    // lParam is null for a menu, an accelerator or the window's own scroll bar. FromWindow finds
    // nothing for null, because an object in the list has a window.
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL: return reinterpret_cast<HWND>(lParam);
    default:
      return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC ? reinterpret_cast<HWND>(lParam)
                                                                          : nullptr;
  }
}

WNDPROC ReplaceProcedure(HWND window, WNDPROC procedure) {
  return reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
}

}  // namespace

CWndObject::CWndObject() {
  if (liveCount_++ == 0) property_ = GlobalAddAtomA("PROP_KWWND");
}

CWndObject::~CWndObject() {
  if (window_) Detach();
  if (--liveCount_ == 0) GlobalDeleteAtom(std::exchange(property_, 0));
}

HRESULT CWndObject::RegisterClass(const char* name, UINT style, HICON icon, HCURSOR cursor, int color) {
  // Windows takes a system colour as its index plus one, so COLOR_WINDOW, which is 5, is passed as
  // 6.
  const WNDCLASSA windowClass{.style = style,
                              .lpfnWndProc = KW_WndProc,
                              .cbWndExtra = sizeof(LONG_PTR),
                              .hInstance = ModuleInstance(),
                              .hIcon = icon,
                              .hCursor = cursor,
                              .hbrBackground = reinterpret_cast<HBRUSH>(INT_PTR{color + 1}),
                              .lpszClassName = name};
  return ::RegisterClassA(&windowClass) ? S_OK : E_FAIL;
}

HRESULT CWndObject::Create(const char* className, const char* title, DWORD style, DWORD extendedStyle,
                           const RECT& bounds, HWND parent, int controlId) {
  const HWND window =
      CreateWindowExA(extendedStyle, className, title, style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, bounds.left,
                      bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, parent,
                      reinterpret_cast<HMENU>(INT_PTR{controlId}), ModuleInstance(), this);
  // The order of the tests matters: a failed creation may already have deleted this object through
  // OnFinalMessage, and a null `window` keeps window_ from being read. A window without window_
  // belongs to a class whose procedure did not attach the object.
  return window && window_ ? S_OK : E_FAIL;
}

HRESULT CWndObject::Subclass(HWND window) {
  // A second object would take the first one's place and keep this module's procedure as the one to call.
  if (!IsWindow(window) || GetPropA(window, MAKEINTATOM(property_))) return E_FAIL;
  savedProcedure_ = ReplaceProcedure(window, KW_WndProc);
  if (!savedProcedure_) return E_FAIL;
  Attach(window);
  return S_OK;
}

HRESULT CWndObject::Unsubclass() {
  if (!window_ || !savedProcedure_) return E_FAIL;
  // Counts as a running call, so that EndCall sends the final message. Outside any handler depth_
  // goes 0, 1, 0 and the message comes at once; inside one it goes 1, 2, 1 and waits for Dispatch.
  // The object may be gone after EndCall.
  ++depth_;
  Detach();
  EndCall();
  return S_OK;
}

LRESULT CWndObject::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefaultProc(message, wParam, lParam);
}

std::optional<LRESULT> CWndObject::OnReflectedMessage(UINT, WPARAM, LPARAM) { return std::nullopt; }

LRESULT CWndObject::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!window_) return 0;
  return savedProcedure_ ? CallWindowProcA(savedProcedure_, window_, message, wParam, lParam)
                         : DefWindowProcA(window_, message, wParam, lParam);
}

// A list sends several notifications for each of its rows, and reading the window's property for each would
// cost more than the row. The attached objects are few.
CWndObject* CWndObject::FromWindow(HWND window) {
  CWndObject* object = firstAttached_;
  while (object && object->window_ != window) object = object->nextAttached_;
  return object;
}

CWndObject* CWndObject::AttachNewWindow(HWND window, UINT message, LPARAM lParam) {
  // Taken out on first use, so that a second window cannot bind to the same object. Without a
  // pending object, the creation parameter must be a CWndObject pointer or null.
  CWndObject* object = std::exchange(pending_, nullptr);
  if (!object && (message == WM_NCCREATE || message == WM_CREATE))
    object = static_cast<CWndObject*>(reinterpret_cast<const CREATESTRUCTA*>(lParam)->lpCreateParams);
  if (object) object->Attach(window);
  return object;
}

void CWndObject::Attach(HWND window) {
  window_ = window;
  nextAttached_ = std::exchange(firstAttached_, this);
  SetPropA(window, MAKEINTATOM(property_), this);
  OnAttach();
}

void CWndObject::Detach() {
  // The object must be attached, since the walk ends only on finding it. window_ is cleared last
  // because the property and the saved procedure are still reached through it.
  CWndObject** link = &firstAttached_;
  while (*link != this) link = &(*link)->nextAttached_;
  *link = nextAttached_;
  RemovePropA(window_, MAKEINTATOM(property_));
  if (savedProcedure_) ReplaceProcedure(window_, std::exchange(savedProcedure_, nullptr));
  window_ = nullptr;
  finalMessageDue_ = true;
}

LRESULT CWndObject::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  ++depth_;
  // Runs after the handler on every way out. WM_NCDESTROY is the last message of a window, so the
  // handler still sees window_ and the tie is cut afterwards, unless the handler has already cut
  // it.
  const ScopeExit end([&] {
    if (message == WM_NCDESTROY && window_) Detach();
    EndCall();
  });
  if (CWndObject* child = FromWindow(ReflectionTarget(window_, message, wParam, lParam)))
    if (const auto result = child->Reflect(message, wParam, lParam)) return *result;
  return WindowProc(message, wParam, lParam);
}

std::optional<LRESULT> CWndObject::Reflect(UINT message, WPARAM wParam, LPARAM lParam) {
  ++depth_;
  const ScopeExit end([&] { EndCall(); });
  return OnReflectedMessage(message, wParam, lParam);
}

void CWndObject::EndCall() {
  // If a WM_CLOSE handler destroys the window, the nested WM_NCDESTROY takes depth_ from 2 to 1
  // and only the outer call reaches 0. The flag is cleared first because OnFinalMessage may delete
  // the object; touch no member after it.
  if (--depth_ == 0 && std::exchange(finalMessageDue_, false)) OnFinalMessage();
}

LRESULT CALLBACK KW_WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // An answer of -1 to WM_CREATE makes Windows destroy the window and fail the creation; for
  // WM_NCCREATE, 0 does so.
  const LRESULT failure = message == WM_CREATE ? -1 : 0;
  return Guarded(failure, [&] {
    CWndObject* object = CWndObject::FromWindow(window);
    if (!object) object = CWndObject::AttachNewWindow(window, message, lParam);
    return object ? object->Dispatch(message, wParam, lParam)
                  : DefWindowProcA(window, message, wParam, lParam);
  });
}

WindowClass::Use::Use(WindowClass& windowClass, HICON icon, HCURSOR cursor) : class_(windowClass) {
  // Only the first user registers the class, so the icon and cursor of later ones have no effect
  // while it lasts.
  if (class_.users_++ == 0)
    CWndObject::RegisterClass(class_.name_, class_.style_, icon, cursor, COLOR_WINDOW);
}

WindowClass::Use::~Use() {
  if (--class_.users_ == 0) UnregisterClassA(class_.name_, ModuleInstance());
}
