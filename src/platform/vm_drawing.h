#pragma once

// VIZI90.dll: image lists, fonts and frames. The handles are Windows' own.

#include "platform/linkage.h"

extern "C" {

HIMAGELIST WINAPI vm_ImageListCreate(int width, int height, UINT flags, int initialCount, int growCount);
/// The index of the first new image, or -1. The bitmap stays the caller's.
int WINAPI vm_ImageListAddMasked(HIMAGELIST list, HBITMAP bitmap, COLORREF mask);
BOOL WINAPI vm_ImageListDraw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);
BOOL WINAPI vm_ImageListDestroy(HIMAGELIST list);

HFONT WINAPI vm_CreateFont(const LOGFONTA* font);
BOOL WINAPI vm_DrawEdge(HDC dc, RECT* bounds, UINT edge, UINT flags);
}
