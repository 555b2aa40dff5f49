/*
 * Ties C++ objects to windows. `Create` leaves the object in `beingCreated_`, and `Procedure`
 * claims it at the new window's first message, storing it in the user data and making it hold a
 * reference to itself. Messages then reach the virtual `OnMessage` until WM_NCDESTROY undoes both
 * links. The free functions measure, place and create plain controls.
 */
#include "host/windows/window.h"

#include <windowsx.h>

#include "base/result.h"
#include "base/scope_guards.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace host {
namespace {

// Painters read the second word of an MDI child, which is 0 for one that counts as open.
constexpr int kWindowBytes = 2 * sizeof(LONG);

// The linker puts `__ImageBase` at the start of the module that this code is linked into, and that
// address is the module's handle.
HINSTANCE CallingModule() { return reinterpret_cast<HINSTANCE>(&__ImageBase); }

}  // namespace

// The object must already belong to a `std::shared_ptr`, because `Procedure` calls
// `shared_from_this()` before this returns; a constructor therefore cannot call it.
void Window::Create(const char* className, HWND parent, DWORD style, DWORD extendedStyle,
                    const std::string& title) {
  const WNDCLASSA windowClass{.lpfnWndProc = Procedure,
                              .cbWndExtra = kWindowBytes,
                              .hInstance = CallingModule(),
                              .hCursor = LoadCursor(nullptr, IDC_ARROW),
                              .hbrBackground = GetSysColorBrush(COLOR_BTNFACE),
                              .lpszClassName = className};
  // Fails for the second window of a class, which is harmless: the first registration still holds.
  RegisterClassA(&windowClass);

  const int place = !parent || (extendedStyle & WS_EX_MDICHILD) ? CW_USEDEFAULT : 0;
  const ScopedValue<Window*> creation(beingCreated_, this);
  if (!CreateWindowExA(extendedStyle, className, title.c_str(), style, place, place, place, place, parent,
                       nullptr, CallingModule(), nullptr))
    throw ResultError(E_FAIL);
}

LRESULT Window::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window_, message, wParam, lParam);
}

Window* Window::ObjectOf(HWND window) {
  // Other classes may keep anything in their user data. Each module with this code has its own
  // `Procedure`, so the comparison also turns away another module's objects.
  if (GetClassLongPtrA(window, GCLP_WNDPROC) != reinterpret_cast<ULONG_PTR>(Procedure)) return nullptr;
  return reinterpret_cast<Window*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

LRESULT CALLBACK Window::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return Guarded(LRESULT{0}, [&] {
    // Making an MDI child sends messages to the others first; only a window without its object is the new
    // one.
    Window* const created =
        GetWindowLongPtrA(window, GWLP_USERDATA) ? nullptr : std::exchange(beingCreated_, nullptr);
    if (created) {
      created->window_ = window;
      created->windowsReference_ = created->shared_from_this();
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    }
    auto* const found = reinterpret_cast<Window*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!found) return DefWindowProcA(window, message, wParam, lParam);

    // `OnMessage` may destroy its own window, and the nested WM_NCDESTROY drops the window's
    // reference; this copy keeps the object alive until the outer call is done.
    const std::shared_ptr<Window> object = found->windowsReference_;
    // Runs after `OnMessage`, so that a WM_NCDESTROY handler still has its `hwnd()`, and before
    // `object` is released.
    const ScopeExit detach([&] {
      if (message != WM_NCDESTROY) return;
      SetWindowLongPtrA(window, GWLP_USERDATA, 0);
      object->window_ = nullptr;
      object->windowsReference_.reset();
    });
    return object->OnMessage(message, wParam, lParam);
  });
}

RECT ClientArea(HWND window) {
  RECT area{};
  GetClientRect(window, &area);
  return area;
}

void Place(HWND window, const RECT& bounds) {
  MoveWindow(window, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, TRUE);
}

HWND CreateControl(const char* className, HWND parent, DWORD style, DWORD extendedStyle) {
  const HWND control = CreateWindowExA(extendedStyle, className, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 0,
                                       0, parent, nullptr, CallingModule(), nullptr);
  // The control has no size yet, so no repaint is asked for; the caller gives it one, for instance
  // with `Place`.
  SetWindowFont(control, GetStockFont(DEFAULT_GUI_FONT), FALSE);
  return control;
}

}  // namespace host
