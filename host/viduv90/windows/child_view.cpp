// The view of an object that a painter puts into a window of someone else's: a picture of the object's
// window with its name in the caption.

#include "host/viduv90/windows/child_view.h"

#include <atomic>
#include <memory>
#include <string>

#include "host/viduv90/controls.h"
#include "host/viduv90/this_module.h"

namespace host {
namespace {

constexpr char kChildViewClass[] = "KWChildView90";
constexpr int kMargin = 12;
constexpr int kCaptionHeight = 20;

std::atomic<unsigned> liveViews;

struct ChildView {
  std::string object;
};

ChildView* ViewOf(HWND window) { return reinterpret_cast<ChildView*>(GetWindowLongPtrA(window, 0)); }

void DrawText(HDC dc, std::string_view text, RECT& place, UINT format) {
  ::DrawTextA(dc, text.data(), static_cast<int>(text.size()), &place, format | DT_NOPREFIX | DT_END_ELLIPSIS);
}

/// The object's window, its caption and a line that says whose view this is, on the workspace's colour.
void Paint(HWND window, const ChildView& view) {
  PAINTSTRUCT paint{};
  const HDC dc = BeginPaint(window, &paint);
  RECT client{};
  GetClientRect(window, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_APPWORKSPACE));

  RECT frame = client;
  InflateRect(&frame, -kMargin, -kMargin);
  if (frame.right > frame.left && frame.bottom > frame.top) {
    FillRect(dc, &frame, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &frame, EDGE_RAISED, BF_RECT | BF_ADJUST);
    RECT caption = frame;
    caption.bottom = std::min(frame.bottom, caption.top + kCaptionHeight);
    FillRect(dc, &caption, GetSysColorBrush(COLOR_ACTIVECAPTION));
    SetBkMode(dc, TRANSPARENT);
    const HGDIOBJ font = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
    caption.left += 6;
    DrawText(dc, view.object, caption, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    // Centred in the window's body, in as many lines as its width asks for.
    RECT body = frame;
    InflateRect(&body, -4, 0);
    body.top = caption.bottom;
    const std::string text = "The painter's view of " + view.object;
    RECT measured = body;
    DrawText(dc, text, measured, DT_CENTER | DT_WORDBREAK | DT_CALCRECT);
    body.top += std::max(0L, (body.bottom - body.top - (measured.bottom - measured.top)) / 2);
    DrawText(dc, text, body, DT_CENTER | DT_WORDBREAK);
    SelectObject(dc, font);
  }
  EndPaint(window, &paint);
}

LRESULT CALLBACK ChildViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: {
      // From its first message on, the window owns the view.
      auto* view =
          static_cast<std::unique_ptr<ChildView>*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
      SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(view->release()));
      ++liveViews;
      break;
    }
    case WM_PAINT:
      if (const ChildView* view = ViewOf(window)) {
        Paint(window, *view);
        return 0;
      }
      break;
    case WM_SIZE: InvalidateRect(window, nullptr, FALSE); break;
    case WM_NCDESTROY:
      delete ViewOf(window);
      SetWindowLongPtrA(window, 0, 0);
      --liveViews;
      break;
    default: break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

void RegisterChildViewClass() {
  WNDCLASSA viewClass{};
  if (GetClassInfoA(ThisModule(), kChildViewClass, &viewClass)) return;
  viewClass = {.lpfnWndProc = ChildViewProc,
               .cbWndExtra = sizeof(ChildView*),
               .hInstance = ThisModule(),
               .hCursor = LoadCursor(nullptr, IDC_ARROW),
               .lpszClassName = kChildViewClass};
  RegisterClassA(&viewClass);
}

}  // namespace

HWND CreateChildView(std::string_view object, HWND parent) {
  if (!IsWindow(parent)) return nullptr;
  RegisterChildViewClass();
  const std::string title(object);
  auto view = std::make_unique<ChildView>(ChildView{title});
  return CreateWindowExA(WS_EX_CLIENTEDGE, kChildViewClass, title.c_str(), WS_CHILD | WS_VISIBLE, 0, 0, 0, 0,
                         parent, nullptr, ThisModule(), &view);
}

KW_HOST_EXPORT unsigned ChildViewCount() { return liveViews; }

}  // namespace host
