#include <shlwapi.h>

#include "base/scope_guards.h"
#include "base/text.h"
#include "platform/vm_drawing.h"

KW_SIBLING_EXPORT HIMAGELIST WINAPI vm_ImageListCreate(int width, int height, UINT flags, int initialCount,
                                                       int growCount) {
  return ImageList_Create(width, height, flags | ILC_COLOR24, initialCount, growCount);
}

KW_SIBLING_EXPORT int WINAPI vm_ImageListAddMasked(HIMAGELIST list, HBITMAP bitmap, COLORREF mask) {
  return ImageList_AddMasked(list, bitmap, mask);
}

KW_SIBLING_EXPORT BOOL WINAPI vm_ImageListDraw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style) {
  return ImageList_Draw(list, index, dc, x, y, style);
}

KW_SIBLING_EXPORT BOOL WINAPI vm_ImageListDestroy(HIMAGELIST list) { return ImageList_Destroy(list); }

KW_SIBLING_EXPORT HFONT WINAPI vm_CreateFont(const LOGFONTA* font) { return CreateFontIndirectA(font); }

KW_SIBLING_EXPORT BOOL WINAPI vm_DrawEdge(HDC dc, RECT* bounds, UINT edge, UINT flags) {
  return DrawEdge(dc, bounds, edge, flags);
}

KW_SIBLING_EXPORT void WINAPI vm_Ord5813(HWND control, char* path) {
  RECT client{};
  GetClientRect(control, &client);
  const WindowDc dc(control);
  // A shortened path needs room for its ellipsis, which the caller's text may not have.
  char shortened[MAX_PATH];
  const std::size_t length = TextOf(path).size();
  CopyText(shortened, path);
  if (PathCompactPathA(dc.get(), shortened, client.right)) CopyText({path, length + 1}, shortened);
}
