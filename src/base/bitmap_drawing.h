#pragma once

#include "platform/environment.h"

/// Draws one of the module's 16-colour bitmaps with its background, which is colour 13, in `background`.
void Lib_RecolorBitmap(IUB_Environment* environment, HWND window, HBITMAP bitmap, HDC dc, POINT at,
                       COLORREF background);
