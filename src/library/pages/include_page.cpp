#include "api/command_ids.h"
#include "base/bitmap_drawing.h"
#include "base/controls.h"
#include "base/pool.h"
#include "base/string_table.h"
#include "library/dialogs/dialog_procedures.h"
#include "library/entry_listing.h"
#include "library/help_topics.h"
#include "library/include_options.h"
#include "library/pages/option_boxes.h"
#include "library/pages/option_pages.h"
#include "platform/vm_drawing.h"

namespace {

struct IncludePage {
  HWND window;
  PainterStateBlock& data;

  UINT HelpTopic() const { return kHelpIncludePage; }
  bool IsEdition(std::uint32_t bits) const { return data.environment->IsEdition(bits); }
  bool IsOffered(const IncludeOption& option) const {
    return IsEdition(kEditionWorkspace) || !option.needsWorkspaceEdition;
  }

  void OnInit() {
    if (!IsEdition(kEditionWorkspace)) AdaptToReducedEdition();
    for (const IncludeOption& option : kIncludeOptions)
      if (IsOffered(option)) CheckDlgButton(window, option.id, data.*option.field != FALSE);
    SetControlText(window, IDC_NAME, std::string(TextOf(data.nameFilter)));
  }

  void OnCommand(int id, int code) const {
    if (id == IDC_NAME && code == EN_CHANGE)
      EnableControl(GetParent(window), IDOK, !ControlText(window, id).empty());
  }

  void OnPaint(HDC dc) const {
    const RECT topLeft = BoundsOf(IDC_FRAME_TOP_LEFT);
    const RECT bottomRight = BoundsOf(IDC_FRAME_BOTTOM_RIGHT);
    RECT frame{topLeft.left, topLeft.top, bottomRight.left, bottomRight.top};
    vm_DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    Lib_DrawIncludeBitmaps(dc);
  }

  bool OnApply() const {
    bool hasChanged = false;
    for (const IncludeOption& option : kIncludeOptions)
      if (IsOffered(option)) hasChanged |= Lib_OptionMenuCheck(data, window, option.field, option.id);
    if (!IsEdition(kEditionWorkspace))
      data.IncludeApplications = data.IncludeWorkspaces = data.IncludeTargets = data.IncludeFiles = FALSE;

    if (const std::string filter = ControlText(window, IDC_NAME); filter != TextOf(data.nameFilter)) {
      SetPoolText(data.pool, data.nameFilter, filter);
      hasChanged = true;
    }
    if (hasChanged) {
      KL_LibRefresh(&data, nullptr, FALSE);
      SendMessageA(data.painterWindow, WM_COMMAND, ID_BROWSE_OPTIONS_CHANGED, 0);
    }
    EndPainterCommand(data.environment, data.painterWindow);
    return true;
  }

  void OnReset() const { EndPainterCommand(data.environment, data.painterWindow); }

  void AdaptToReducedEdition() const {
    if (IsEdition(kEditionReportsOrForms) && !IsEdition(kEditionFormDesign))
      ShowWindow(GetDlgItem(window, IDS_OPTION_INCLUDE_WINDOWS), SW_HIDE);
    else if (IsEdition(kEditionRecordpanes))
      SetControlText(window, IDS_OPTION_INCLUDE_RECORDPANES, LoadText(IDS_TYPE_RECORDPANE));
  }

  RECT BoundsOf(int id) const {
    RECT bounds{};
    GetWindowRect(GetDlgItem(window, id), &bounds);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
  }

  UINT BitmapOf(const IncludeOption& option) const {
    if (IsEdition(kEditionWorkspace)) return option.bitmapId;
    if (option.bitmapId == IDB_RECORDPANE && !IsEdition(kEditionRecordpanes)) return IDB_REPORT;
    return option.bitmapId == IDB_WINDOW ? IDB_FORM : option.bitmapId;
  }

  void Lib_DrawIncludeBitmaps(HDC dc) const {
    for (const IncludeOption& option : kIncludeOptions) {
      if (!IsWindowVisible(GetDlgItem(window, option.id))) continue;
      const int column = option.kind == EntryKind::Unspecified ? IDC_RIGHT_PICTURES : IDC_LEFT_PICTURES;
      Lib_DrawKindBitmap(dc, BitmapOf(option), BoundsOf(option.id), BoundsOf(column).left);
    }
  }

  void Lib_DrawKindBitmap(HDC dc, UINT bitmapId, const RECT& box, int x) const {
    const GdiObject<HBITMAP> bitmap(LoadBitmapA(ModuleInstance(), MAKEINTRESOURCEA(bitmapId)));
    BITMAP size{};
    GetObjectA(bitmap.get(), sizeof size, &size);
    Lib_RecolorBitmap(data.environment, window, bitmap.get(), dc,
                      {x, box.top + (box.bottom - box.top) / 2 - size.bmHeight / 2},
                      GetSysColor(COLOR_3DFACE));
  }
};

}  // namespace

INT_PTR CALLBACK KL_DlgIncBoxProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunPageProcedure<IncludePage>(page, message, wParam, lParam);
}
