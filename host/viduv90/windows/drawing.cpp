#include "base/handles.h"
#include "host/vizi90/windows/placement.h"
#include "platform/system_services.h"

KW_SIBLING_EXPORT void WINAPI sys_CenterWindow(HWND reference, HWND window) {
  host::CenterOver(reference, window);
}

KW_SIBLING_EXPORT HFONT WINAPI sys_GetDialogFont(IUB_Environment*) {
  return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

KW_SIBLING_EXPORT void WINAPI sys_Ord506(IUB_Environment*, HWND, int x, int y, HINSTANCE instance,
                                         UINT bitmapId, UINT, HBITMAP bitmap, HDC dc) {
  const GdiObject<HBITMAP> loaded(bitmap ? nullptr : LoadBitmapA(instance, MAKEINTRESOURCEA(bitmapId)));
  DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(bitmap ? bitmap : loaded.get()), 0, x, y, 0, 0,
             DST_BITMAP);
}
