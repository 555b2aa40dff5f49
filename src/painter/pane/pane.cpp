// The pane's window, its browser and its saved state.

#include "painter/pane/pane.h"

#include "api/item_creators.h"
#include "base/host_string.h"
#include "framework/pane_texts.h"
#include "framework/provider.h"
#include "painter/commands/command_table.h"
#include "painter/commands/navigation.h"
#include "painter/pane/list_columns.h"
#include "painter/pane/selection.h"

namespace {

/// The fields of a saved state; a tree has the first two.
enum StateField : std::size_t { kRootField, kSelectionField, kSortingField, kWidthsField };

constexpr char kFallbackSorting[] = "0,tna";

/// Keeps the other panes from following what a browser is made to show.
class [[nodiscard]] Unannounced : ScopeGuard {
 public:
  // The end of the scope switches announcements on without regard to their earlier value, so an
  // inner instance would end the silence of an outer one.
  explicit Unannounced(IUB_Browser* browser) : browser_(browser) { Announce(false); }
  ~Unannounced() {
    // An exception that left the destructor would end the program.
    Guarded([&] { Announce(true); });
  }

 private:
  void Announce(bool on) { UB_SetIntProperty(browser_, property::kEnableNotifications, on); }

  IUB_Browser* browser_;
};

}  // namespace

std::string_view ViewClassName(PaneKind kind) { return kind == PaneKind::Tree ? "_KL_TVBV_" : "_KL_LVBV_"; }

UB_InterfacePtr<CUB_View> CUB_View::Open(PaneKind kind, CUB_LibraryPainter& painter, IUB_PaneFrame* frame,
                                         HWND parent) {
  const auto pane = UB_InterfacePtr<CUB_View>::Adopt(new CUB_View(kind, painter, frame));
  // `WM_CREATE` is handled inside this call, so the browser, if it could be made, is there on
  // return. The window takes its own reference in `OnAttach`.
  Check(pane->Create(windowClass_.name(), "", WS_CHILD | WS_VISIBLE, 0, {}, parent));
  return pane;
}

LRESULT CUB_View::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // A pane that lacks something it could not get still has its window, and ends as any other.
    case WM_CREATE: Guarded([&] { OnCreate(); }); return 0;
    // A window whose creation fails gets only the second.
    case WM_DESTROY:
    case WM_NCDESTROY: OnDestroy(); break;
    case WM_SIZE: FitBrowser(); return 0;
    case WM_SETFOCUS:
      Activate();
      if (browser_) browser_->SetFocus();
      return 0;
    case WM_COMMAND: View_OnCommand(*this, LOWORD(wParam)); return 0;
  }
  return DefaultProc(message, wParam, lParam);
}

void CUB_View::OnCreate() {
  // Registered before the browser is made, so a pane that gets none is still known to the painter,
  // and `OnDestroy` can undo the same steps for it.
  painter_->panes().Painter_AddView(*this);
  painter_->Painter_RegisterView(hwnd(), this, this);
  CreateBrowser();
  if (!browser_) return;

  View_RefreshCurrent(*this);
  if (isList()) BuildColumnLayout(*this);
  UB_SetIntProperty(browser(), property::kDisplayContextMenu, TRUE);
  FitBrowser();

  ItemPtr computer;
  KL_CreateComputerItem(services(), UB_MakeString(kComputerUrl).get(), IUB_Item::kIid, computer.putVoid());
  // `quiet` lives to the end of this statement, so announcements are on again before the caption
  // is set. Without a computer item the root is left alone.
  if (const Unannounced quiet(browser()); computer) browser_->SetRoot(computer.get());
  UpdateTitle();
}

void CUB_View::CreateBrowser() {
  if (isList())
    KL_CreateListBrowser(services(), IUB_Browser::kIid, hwnd(), FALSE, browser_.putVoid());
  else
    KL_CreateTreeBrowser(services(), IUB_Browser::kIid, hwnd(), browser_.putVoid());
}

void CUB_View::OnDestroy() {
  // A window normally gets both destruction messages. Taking the frame out makes the second call
  // return at once, and the local reference keeps the frame alive for `OnViewClosed`.
  const auto frame = std::exchange(frame_, {});
  if (!frame) return;
  painter_->Painter_RevokeView(hwnd(), this);
  painter_->panes().Painter_RemoveView(*this);
  frame->OnViewClosed();
  // Sent after the pane has left the painter's set, so the others are told of a state without it.
  View_ForwardToFrame(Event::PaneActivateSite);
}

void CUB_View::FitBrowser() {
  RECT client{};
  // A size message can arrive before there is a browser. A client area starts at 0, 0, so its
  // right and bottom are the width and height.
  if (browser_ && GetClientRect(hwnd(), &client)) browser_->Resize(0, 0, client.right, client.bottom);
}

void CUB_View::Activate() {
  // The frame is gone once destruction has begun, and a late focus message must not make such a
  // pane the active one.
  if (!frame_) return;
  painter_->panes().Painter_SetView(*this);
  View_ForwardToFrame(Event::PaneActivateSite);
}

void CUB_View::UpdateTitle() {
  const auto texts = UB_GetItemTitle(root().get());
  if (!texts || !frame_) return;
  frame_->SetLabel(UB_MakeString(texts->label).get());
  if (texts->title) frame_->SetTitle(UB_MakeString(*texts->title).get());
}

HRESULT CUB_View::GetViewFlags(DWORD* flags) {
  DWORD value = kBasic;
  if (isActive()) value |= kActive;
  if (isCurrent()) value |= kCurrentOfItsKind;
  return HandOutValue(value, flags);
}

// The window's reference is released with it, which may be the last one, so no member may be
// touched after the call.
HRESULT CUB_View::DestroyWindow() {
  ::DestroyWindow(hwnd());
  return S_OK;
}

// Bounds hold edges while the system call wants a size: left 10 and right 110 give a width of 100.
HRESULT CUB_View::MoveWindow(const RECT* bounds) {
  if (!bounds) return E_INVALIDARG;
  ::MoveWindow(hwnd(), bounds->left, bounds->top, bounds->right - bounds->left, bounds->bottom - bounds->top,
               TRUE);
  return S_OK;
}

HRESULT CUB_View::GetWindowRect(RECT* bounds) {
  if (!bounds || !::GetWindowRect(hwnd(), bounds)) return E_FAIL;
  // Converted from the screen to the parent's coordinates, the form in which `MoveWindow` takes
  // its bounds.
  MapWindowPoints(nullptr, GetParent(hwnd()), reinterpret_cast<POINT*>(bounds), 2);
  return S_OK;
}

HRESULT CUB_View::SetParent(HWND parent) {
  ::SetParent(hwnd(), parent);
  return S_OK;
}

HRESULT CUB_View::SetFocus() {
  if (browser_) return browser_->SetFocus();
  ::SetFocus(hwnd());
  return S_OK;
}

HRESULT CUB_View::BringWindowToTop() {
  ::BringWindowToTop(hwnd());
  return S_OK;
}

HRESULT CUB_View::GetViewClassName(IUB_StringObject** name) {
  return HandOutText(ViewClassName(kind_), name);
}

HRESULT CUB_View::SaveState(IUB_StringObject** state) {
  if (!browser_) return E_FAIL;
  return Guarded([&] {
    // The fields are found again by position, so their order must match `StateField`.
    std::vector<std::string> fields{UrlOf(root().get()), UrlOf(View_GetFirstSelected(*this).get())};
    if (isList()) {
      // Sorting gets a fallback and widths an empty text, so a list writes four fields even when
      // the browser reports neither.
      fields.push_back(UB_GetProperty(browser(), property::kColumnSortingInfo).value_or(kFallbackSorting));
      fields.push_back(UB_GetProperty(browser(), property::kColumnWidths).value_or(""));
    }
    return HandOutText(WritePaneState(fields), state);
  });
}

HRESULT CUB_View::RestoreState(IUB_StringObject* state) {
  if (!browser_) return E_FAIL;
  return Guarded([&] {
    const std::vector<std::string> fields = ReadPaneState(UB_StringText(state));
    // A tree saves two fields and a text may hold fewer; what is absent leaves the browser as it
    // is.
    const auto has = [&](StateField field) { return field < fields.size(); };

    const Unannounced quiet(browser());
    // The root comes before the selection, which is looked up in what the pane then shows. If no
    // item can be made from the saved URL, the present root stays.
    if (const ItemPtr item = has(kRootField) ? CreateItemAt(services(), fields[kRootField]) : nullptr)
      browser_->SetRoot(item.get());
    if (has(kSelectionField)) View_NavigateTo(*this, fields[kSelectionField]);
    if (has(kSortingField)) UB_SetProperty(browser(), property::kColumnSortingInfo, fields[kSortingField]);
    if (has(kWidthsField)) UB_SetProperty(browser(), property::kColumnWidths, fields[kWidthsField]);
    UpdateTitle();
  });
}
