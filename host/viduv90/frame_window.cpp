#include "host/viduv90/frame_window.h"

#include "host/viduv90/session.h"
#include "host/viduv90/this_module.h"
#include "host/vizi90/windows/placement.h"
#include "platform/system_services.h"

namespace host {
namespace {

constexpr char kFrameClass[] = "KWHiddenFrame90";
constexpr int kMdiClientId = 1;
constexpr UINT kFirstWindowMenuId = 50000;
constexpr SIZE kFrameSize{1000, 700};

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefFrameProcA(window, GetDlgItem(window, kMdiClientId), message, wParam, lParam);
}

}  // namespace

void HiddenFrame::Create() {
  const WNDCLASSA frameClass{.lpfnWndProc = FrameProc,
                             .hInstance = ThisModule(),
                             .hCursor = LoadCursor(nullptr, IDC_ARROW),
                             .lpszClassName = kFrameClass};
  RegisterClassA(&frameClass);
  window_ =
      WindowHandle(CreateWindowA(kFrameClass, "Kestrelworks", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0,
                                 kFrameSize.cx, kFrameSize.cy, nullptr, nullptr, ThisModule(), nullptr));
  RECT area{};
  GetClientRect(window(), &area);
  CLIENTCREATESTRUCT client{nullptr, kFirstWindowMenuId};
  CreateWindowA("MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, area.right, area.bottom,
                window(), reinterpret_cast<HMENU>(kMdiClientId), ThisModule(), &client);
}

HWND HiddenFrame::mdiClient() const { return GetDlgItem(window(), kMdiClientId); }

std::vector<HWND> PaintersOf(const IUB_Environment& environment) {
  std::vector<HWND> painters;
  for (HWND child = GetWindow(environment.mdiClient, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    painters.push_back(child);
  return painters;
}

KW_SIBLING_EXPORT void WINAPI sys_PostHostMessage(IUB_Environment* environment, UINT message, WPARAM wParam) {
  PostMessageA(environment->frameWindow, message, wParam, 0);
  Guarded([&] {
    for (const HWND painter : PaintersOf(*environment)) PostMessageA(painter, message, wParam, 0);
  });
}

KW_SIBLING_EXPORT void WINAPI sys_CenterWindow(HWND reference, HWND window) { CenterOver(reference, window); }

KW_SIBLING_EXPORT HFONT WINAPI sys_GetDialogFont(IUB_Environment*) {
  return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

KW_SIBLING_EXPORT void WINAPI sys_Ord506(IUB_Environment*, HWND, int x, int y, HINSTANCE instance,
                                         UINT bitmapId, UINT, HBITMAP bitmap, HDC dc) {
  const GdiObject<HBITMAP> loaded(bitmap ? nullptr : LoadBitmapA(instance, MAKEINTRESOURCEA(bitmapId)));
  DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(bitmap ? bitmap : loaded.get()), 0, x, y, 0, 0,
             DST_BITMAP);
}

KW_SIBLING_EXPORT void WINAPI sys_Ord754(IUB_Environment*, HWND painter) {
  Session::Current().observer().OnCommandEnded(painter);
}

}  // namespace host
