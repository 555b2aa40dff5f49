#include "library/dialogs/object_dialog_drawing.h"

#include <algorithm>

#include "base/bitmap_drawing.h"
#include "base/controls.h"
#include "base/scope_guards.h"
#include "base/services.h"
#include "base/text.h"
#include "library/dialogs/object_type_box.h"
#include "platform/image_services.h"
#include "platform/vm_drawing.h"

namespace {

constexpr int kPictureSize = 16;

bool IsSelected(const DRAWITEMSTRUCT& item) { return item.itemState & ODS_SELECTED; }

/// All of the line but its picture.
void DrawLine(const ObjDlgContext& context, const DRAWITEMSTRUCT& item, const std::string& text) {
  const auto [brush, color] = item.itemState & ODS_DISABLED
                                  ? std::pair(GetSysColorBrush(COLOR_BTNFACE), COLOR_GRAYTEXT)
                              : IsSelected(item) ? std::pair(context.highlightBrush, COLOR_HIGHLIGHTTEXT)
                                                 : std::pair(context.windowBrush, COLOR_WINDOWTEXT);
  FillRect(item.hDC, &item.rcItem, brush);
  if (item.itemState & ODS_FOCUS) DrawFocusRect(item.hDC, &item.rcItem);

  const int saved = SaveDC(item.hDC);
  SetTextColor(item.hDC, GetSysColor(color));
  SetBkMode(item.hDC, TRANSPARENT);
  TextOutA(item.hDC, item.rcItem.left + context.charWidth + context.bitmapWidth, item.rcItem.top, text.data(),
           static_cast<int>(text.size()));
  RestoreDC(item.hDC, saved);
}

}  // namespace

void ObjDlg_DrawLibraryItem(const ObjDlgContext& context, const DRAWITEMSTRUCT& item) {
  const std::string library = ListBoxText(item.hwndItem, static_cast<int>(item.itemID));
  DrawLine(context, item, library);
  if (library.empty()) return;

  const HBITMAP bitmap = IsSelected(item)                                      ? context.selectedLibraryBitmap
                         : EqualsNoCase(library, TextOf(context.addedLibrary)) ? context.addedLibraryBitmap
                                                                               : context.libraryBitmap;
  const POINT at{item.rcItem.left + context.charWidth / 2,
                 item.rcItem.top + context.borderHeight + context.charHeight / 2 - context.bitmapHeight / 2};
  Lib_RecolorBitmap(context.environment, GetParent(item.hwndItem), bitmap, item.hDC, at,
                    GetSysColor(IsSelected(item) ? COLOR_HIGHLIGHT : COLOR_WINDOW));
}

void ObjDlg_MeasureTypeItem(HWND dialog, MEASUREITEMSTRUCT& item) {
  const int textHeight = WindowDc(dialog).Metrics().tmHeight + 2 * GetSystemMetrics(SM_CYBORDER);
  item.itemHeight = std::max(textHeight, kPictureSize);
}

void ObjDlg_DrawTypeItem(const ObjDlgContext& context, const DRAWITEMSTRUCT& item) {
  const std::string label = ComboBoxText(item.hwndItem, static_cast<int>(item.itemID));
  DrawLine(context, item, label);

  IUB_ServiceContainer* services = context.environment->services;
  const auto pictures = GetService<IUB_ObjectTypeImages>(services);
  const HIMAGELIST list = FetchValue(GetService<IUB_ImageList>(services), &IUB_ImageList::GetHandle);
  int index = 0;
  if (!label.empty() && pictures && list &&
      SUCCEEDED(pictures->GetImageIndex(PictureTypeOf(static_cast<ObjectKind>(item.itemData)), &index)))
    vm_ImageListDraw(list, index, item.hDC, item.rcItem.left, item.rcItem.top,
                     IsSelected(item) ? ILD_SELECTED : ILD_NORMAL);
}
