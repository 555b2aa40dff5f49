#pragma once

#include "platform/environment.h"

/// The colour that the module's bitmaps are drawn on.
inline constexpr COLORREF kBitmapBackground = RGB(255, 0, 255);

/// Draws one of the module's bitmaps on `background`.
void Lib_RecolorBitmap(IUB_Environment* environment, HWND window, HBITMAP bitmap, HDC dc, POINT at,
                       COLORREF background);
