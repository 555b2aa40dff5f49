#include "library/dialogs/object_dialog_context.h"

#include "base/module.h"
#include "base/pool.h"
#include "base/scope_guards.h"
#include "library/entry_records.h"
#include "platform/vm_runtime.h"
#include "resources/picture_ids.h"

namespace {

/// The same for every edit control.
WNDPROC editProcedure;

HBITMAP LoadModuleBitmap(UINT id) { return LoadBitmapA(ModuleInstance(), MAKEINTRESOURCEA(id)); }

template <class... Handles>
void DeleteGdiObjects(Handles&... handles) {
  (GdiObject<Handles>(std::exchange(handles, nullptr)).reset(), ...);
}

}  // namespace

void ObjDlg_InitContext(ObjDlgContext& context, HWND dialog) {
  context.windowBrush = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
  context.highlightBrush = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
  context.selectedLibraryBitmap = LoadModuleBitmap(IDB_SELECTED_LIBRARY);
  context.addedLibraryBitmap = LoadModuleBitmap(IDB_FOREIGN_LIBRARY);
  context.libraryBitmap = LoadModuleBitmap(IDB_LISTED_LIBRARY);
  context.borderWidth = GetSystemMetrics(SM_CXBORDER);
  context.borderHeight = GetSystemMetrics(SM_CYBORDER);

  const TEXTMETRICA metrics = WindowDc(dialog).Metrics();
  context.charHeight = metrics.tmHeight;
  context.charWidth = metrics.tmAveCharWidth;

  BITMAP size{};
  GetObjectA(context.selectedLibraryBitmap, sizeof size, &size);
  context.bitmapHeight = size.bmHeight;
  context.bitmapWidth = size.bmWidth;
}

void ObjDlg_FreeContext(ObjDlgContext& context) {
  DeleteGdiObjects(context.windowBrush, context.highlightBrush, context.selectedLibraryBitmap,
                   context.addedLibraryBitmap, context.libraryBitmap);
  if (context.libraries) vm_RtFree(context.environment->runtime, std::exchange(context.libraries, nullptr));
  FreePoolBlock(context.pool, context.addedLibrary);
  ObjDlg_FreeItem(std::exchange(context.item, nullptr));
}

void ObjDlg_FreeItem(ObjDlgItem* item) {
  if (!item) return;
  KL_UtilDeleteImpList(item->environment, item->names);
  FreePoolBlock(item->pool, item);
}

void LockEditControl(HWND edit) {
  const auto previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(KL_UtilEditSubClass)));
  if (previous && previous != KL_UtilEditSubClass) editProcedure = previous;
}

LRESULT CALLBACK KL_UtilEditSubClass(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETCURSOR: SetCursor(LoadCursor(nullptr, IDC_ARROW)); return TRUE;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_LBUTTONDOWN: return TRUE;
    default: return CallWindowProcA(editProcedure, edit, message, wParam, lParam);
  }
}
