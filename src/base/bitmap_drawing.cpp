#include "base/bitmap_drawing.h"

#include <vector>

#include "base/handles.h"
#include "base/module.h"
#include "platform/system_services.h"

namespace {

constexpr int kBackgroundIndex = 13;

struct SixteenColorInfo {
  BITMAPINFOHEADER header;
  RGBQUAD colors[16];
};

}  // namespace

void Lib_RecolorBitmap(IUB_Environment* environment, HWND window, HBITMAP bitmap, HDC dc, POINT at,
                       COLORREF background) {
  BITMAP size{};
  if (!GetObjectA(bitmap, sizeof size, &size)) return;

  SixteenColorInfo format{{.biSize = sizeof(BITMAPINFOHEADER),
                           .biWidth = size.bmWidth,
                           .biHeight = size.bmHeight,
                           .biPlanes = 1,
                           .biBitCount = 4}};
  auto* const info = reinterpret_cast<BITMAPINFO*>(&format);
  constexpr int kPixelsPerWord = 8;
  std::vector<DWORD> bits((size.bmWidth + kPixelsPerWord - 1) / kPixelsPerWord * size.bmHeight);
  if (!GetDIBits(dc, bitmap, 0, size.bmHeight, bits.data(), info, DIB_RGB_COLORS)) return;

  format.colors[kBackgroundIndex] = {GetBValue(background), GetGValue(background), GetRValue(background)};
  const GdiObject<HBITMAP> copy(
      CreateDIBitmap(dc, &format.header, CBM_INIT, bits.data(), info, DIB_RGB_COLORS));
  if (copy) DrawBitmapAt(environment, window, at, ModuleInstance(), copy.get(), dc);
}
