#pragma once

// VIZI90.dll: image lists, fonts and frames. The handles are Windows' own.

#include "platform/linkage.h"

struct Pool;
struct ToolbarPictures;

extern "C" {

HIMAGELIST WINAPI vm_ImageListCreate(int width, int height, UINT flags, int initialCount, int growCount);
/// The index of the first new image, or -1. The bitmap stays the caller's.
int WINAPI vm_ImageListAddMasked(HIMAGELIST list, HBITMAP bitmap, COLORREF mask);
BOOL WINAPI vm_ImageListDraw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);
BOOL WINAPI vm_ImageListDestroy(HIMAGELIST list);

HFONT WINAPI vm_CreateFont(const LOGFONTA* font);
BOOL WINAPI vm_DrawEdge(HDC dc, RECT* bounds, UINT edge, UINT flags);

/// An icon of an icon file; null when the file holds none.
HICON WINAPI vm_LoadIcon(Pool* pool, UINT flags, HWND window, const char* path, int width, int height,
                         UINT loadFlags);

void WINAPI vm_Ord200(ToolbarPictures* pictures, HDC dc, int x, int y, const char* name);
void WINAPI vm_Ord201(ToolbarPictures* pictures, HWND list, UINT addMessage);
}

/// Draws the toolbar picture of that name, 23 by 22 pixels.
inline void DrawToolbarPicture(ToolbarPictures* pictures, HDC dc, int x, int y, const char* name) {
  vm_Ord200(pictures, dc, x, y, name);
}

/// Adds the names of the toolbar pictures to a list or combo box with its add message.
inline void ListToolbarPictures(ToolbarPictures* pictures, HWND list, UINT addMessage) {
  vm_Ord201(pictures, list, addMessage);
}
