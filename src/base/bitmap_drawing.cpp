/*
 * Draws a bitmap with its key colour swapped for the wanted background, working on a pixel copy so
 * that the caller's bitmap stays unchanged.
 */
#include "base/bitmap_drawing.h"

#include <algorithm>
#include <vector>

#include "base/handles.h"
#include "base/module.h"
#include "platform/system_services.h"

namespace {

// A COLORREF holds red in its low byte, a 32-bit DIB pixel blue, so RGB(255, 128, 0) becomes
// 0xFF8000.
constexpr DWORD PixelOf(COLORREF color) {
  return GetRValue(color) << 16 | GetGValue(color) << 8 | GetBValue(color);
}

}  // namespace

void Lib_RecolorBitmap(IUB_Environment* environment, HWND window, HBITMAP bitmap, HDC dc, POINT at,
                       COLORREF background) {
  BITMAP size{};
  if (!GetObjectA(bitmap, sizeof size, &size)) return;

  BITMAPINFO format{{.biSize = sizeof(BITMAPINFOHEADER),
                     .biWidth = size.bmWidth,
                     .biHeight = size.bmHeight,
                     .biPlanes = 1,
                     .biBitCount = 32}};
  // Rows of 32-bit pixels need no padding, so width times height fits exactly.
  std::vector<DWORD> pixels(size.bmWidth * size.bmHeight);
  if (!GetDIBits(dc, bitmap, 0, size.bmHeight, pixels.data(), &format, DIB_RGB_COLORS)) return;

  std::ranges::replace(pixels, PixelOf(kBitmapBackground), PixelOf(background));
  const GdiObject<HBITMAP> copy(
      CreateDIBitmap(dc, &format.bmiHeader, CBM_INIT, pixels.data(), &format, DIB_RGB_COLORS));
  if (copy) DrawBitmapAt(environment, window, at, ModuleInstance(), copy.get(), dc);
}
