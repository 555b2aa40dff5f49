/*
 * Forwards image-list, font and edge calls to the system, shortens paths to a control's width,
 * loads icons from files and draws a fixed set of toolbar pictures. The pictures are known by
 * name: one function hands the names to a list, another finds a name in the same table and paints
 * it.
 */
#include <shlwapi.h>

#include "base/scope_guards.h"
#include "base/text.h"
#include "platform/vm_drawing.h"

KW_SIBLING_EXPORT HIMAGELIST WINAPI vm_ImageListCreate(int width, int height, UINT flags, int initialCount,
                                                       int growCount) {
  // Without a depth flag an image list falls back to a default that is typically 4-bit.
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
  // Measured before the path is shortened, since this text and its terminator are all the room the
  // caller is known to have: 20 characters allow 21 bytes.
  const std::size_t length = TextOf(path).size();
  CopyText(shortened, path);
  if (PathCompactPathA(dc.get(), shortened, client.right)) CopyText({path, length + 1}, shortened);
}

namespace {

struct ToolbarPicture {
  const char* name;
  COLORREF colour;
};

// The stand-in's pictures are plain colours, each with a frame.
constexpr ToolbarPicture kToolbarPictures[] = {
    {"Custom001!", RGB(0xC0, 0x30, 0x30)}, {"Custom002!", RGB(0x30, 0x90, 0x30)},
    {"Custom003!", RGB(0x30, 0x50, 0xC0)}, {"Custom004!", RGB(0xD0, 0xA0, 0x20)},
    {"Custom005!", RGB(0x80, 0x30, 0xA0)}, {"Custom006!", RGB(0x20, 0xA0, 0xA0)},
};

}  // namespace

KW_SIBLING_EXPORT HICON WINAPI vm_LoadIcon(Pool*, UINT, HWND, const char* path, int width, int height, UINT) {
  if (!path || !*path) return nullptr;
  // With a width of 0, LR_DEFAULTSIZE selects the system's icon size; without the flag the size in
  // the file would count. The icon is not shared, so the caller has to destroy it.
  return static_cast<HICON>(
      LoadImageA(nullptr, path, IMAGE_ICON, width, height, LR_LOADFROMFILE | (width ? 0 : LR_DEFAULTSIZE)));
}

// The caller names the message, so list boxes and combo boxes both work. The names are constants,
// so their pointers stay valid even in a list that stores only the pointer.
KW_SIBLING_EXPORT void WINAPI vm_Ord201(ToolbarPictures*, HWND list, UINT addMessage) {
  for (const ToolbarPicture& picture : kToolbarPictures)
    SendMessageA(list, addMessage, 0, reinterpret_cast<LPARAM>(picture.name));
}

KW_SIBLING_EXPORT void WINAPI vm_Ord200(ToolbarPictures*, HDC dc, int x, int y, const char* name) {
  const auto* picture = std::ranges::find_if(
      kToolbarPictures, [&](const ToolbarPicture& each) { return EqualsNoCase(each.name, TextOf(name)); });
  if (picture == std::end(kToolbarPictures)) return;
  RECT bounds{x, y, x + 23, y + 22};
  // BF_ADJUST shrinks the bounds to the inside of the edge. At (0, 0) they go from 23 by 22 to (2,
  // 2)-(21, 20), and the further 3 pixels leave (5, 5)-(18, 17) for the colour.
  DrawEdge(dc, &bounds, EDGE_RAISED, BF_RECT | BF_ADJUST);
  const HBRUSH brush = CreateSolidBrush(picture->colour);
  InflateRect(&bounds, -3, -3);
  FillRect(dc, &bounds, brush);
  DeleteObject(brush);
}
