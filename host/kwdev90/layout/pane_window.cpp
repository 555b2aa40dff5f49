/*
 * Shows a view as a child window below a caption that the pane paints itself. PaneWindow::Open
 * creates the window first, then has the factory make the view in it and hands over a PaneFrame.
 * Through that frame the view reports its title, label, activation and end. The frame holds the
 * pane weakly, so a view may outlive its pane. The view pointer is dropped when the view reports
 * its end or when the pane's window is destroyed.
 */
#include "host/kwdev90/layout/pane_window.h"

#include <windowsx.h>

#include "base/controls.h"
#include "base/counted_object.h"
#include "base/host_string.h"

namespace host {
namespace {

constexpr int kCaptionHeight = 20;
constexpr int kCaptionMargin = 6;

}  // namespace

/// A view's way to its pane. A view that stands alone has a frame without one.
class PaneFrame final : public CountedObject<IUB_PaneFrame> {
 public:
  explicit PaneFrame(std::weak_ptr<PaneWindow> pane = {}) : pane_(std::move(pane)) {}

  // Nothing is stored: the redraw in Change is enough, because Paint asks the view itself whether
  // it is active.
  HRESULT WINAPI Activate() override {
    return Change([](PaneWindow&) {});
  }
  HRESULT WINAPI SetTitle(IUB_StringObject* title) override {
    return Change(
        [&](PaneWindow& pane) { SetWindowTextA(pane.hwnd(), std::string(UB_StringText(title)).c_str()); });
  }
  HRESULT WINAPI SetLabel(IUB_StringObject* label) override {
    return Change([&](PaneWindow& pane) { pane.label_ = UB_StringText(label); });
  }
  HRESULT WINAPI OnViewClosed() override {
    return Change([](PaneWindow& pane) { pane.view_.reset(); });
  }

 private:
  template <class Action>
  HRESULT Change(Action action) {
    // The lock keeps the pane alive while the action runs. A missing pane or window counts as
    // success, so a frame without a pane accepts every call and does nothing.
    const auto pane = pane_.lock();
    if (!pane || !pane->hwnd()) return S_OK;
    // This only marks the caption as invalid. The painting comes with a later WM_PAINT, which sees
    // what the action has changed.
    pane->RedrawCaption();
    return Guarded([&] { action(*pane); });
  }

  const std::weak_ptr<PaneWindow> pane_;
};

std::shared_ptr<PaneWindow> PaneWindow::Open(HWND painter, IUB_ViewFactory& factory,
                                             const std::string& viewClass) {
  const auto pane = std::make_shared<PaneWindow>();
  pane->viewClass = viewClass;
  pane->Create("KWPane90", painter, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
  const HRESULT result = Guarded([&] {
    return factory.CreateView(Make<PaneFrame>(pane).get(), pane->hwnd(), UB_MakeString(viewClass).get(),
                              pane->view_.put());
  });
  // The window goes before Check throws, otherwise an empty pane would stay behind in the painter.
  if (FAILED(result)) DestroyWindow(pane->hwnd());
  Check(result);
  return pane;
}

bool PaneWindow::isActive() const { return FetchValue(view_, &IUB_View::GetViewFlags) & IUB_View::kActive; }

void PaneWindow::SetClosable(bool closable) {
  closable_ = closable;
  RedrawCaption();
}

LRESULT PaneWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const RECT button = closeButton();
  switch (message) {
    case WM_SIZE: PlaceView(); return 0;
    case WM_PAINT: Paint(); return 0;
    case WM_CLOSE: Close(); return 0;
    case WM_LBUTTONDOWN:
      if (const auto shown = view()) shown->SetFocus();
      return 0;
    case WM_LBUTTONUP:
      if (PtInRect(&button, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)})) Close();
      return 0;
    // Unlike the cases above, this one goes on to the base class, which has to see the end of the
    // window as well.
    case WM_NCDESTROY: view_.reset(); break;
  }
  return Window::OnMessage(message, wParam, lParam);
}

void PaneWindow::PlaceView() {
  RECT bounds = ClientArea(hwnd());
  // In a pane lower than its caption, say 12 pixels, the view gets top 12 and height 0 instead of
  // a negative height.
  bounds.top = std::min<LONG>(kCaptionHeight, bounds.bottom);
  if (view_) view_->MoveWindow(&bounds);
  RedrawCaption();
}

void PaneWindow::Paint() {
  const std::string title = WindowText(hwnd());
  const bool active = isActive();
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(hwnd(), &paint);
  RECT area = caption();
  FillRect(dc, &area, GetSysColorBrush(active ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
  SetTextColor(dc, GetSysColor(active ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT));
  SetBkMode(dc, TRANSPARENT);
  const HFONT previous = SelectFont(dc, GetStockFont(DEFAULT_GUI_FONT));
  constexpr UINT kOneLine = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;

  RECT button = closeButton();
  if (closable_) DrawTextW(dc, L"\u00D7", 1, &button, kOneLine | DT_CENTER);
  area.left += kCaptionMargin;
  area.right = button.left;
  SIZE size{};
  GetTextExtentPoint32A(dc, title.c_str(), static_cast<int>(title.size()), &size);
  // The label replaces a title that is too wide. In a pane 200 wide the text has 200 - 20 - 6 =
  // 174 pixels, so a title of 190 gives way to the label. Without a label the title stays and ends
  // in an ellipsis.
  const bool fits = size.cx <= area.right - area.left || label_.empty();
  DrawTextA(dc, (fits ? title : label_).c_str(), -1, &area, kOneLine | DT_END_ELLIPSIS);
  // The device context must have its old font back before EndPaint releases it. The stock font
  // needs no deletion.
  SelectFont(dc, previous);
  EndPaint(hwnd(), &paint);
}

void PaneWindow::Close() {
  if (!closable_) return;
  // The parent has to be asked for while the window still exists. After DestroyWindow only this
  // local handle is used.
  const HWND painter = GetParent(hwnd());
  DestroyWindow(hwnd());
  const RECT area = ClientArea(painter);
  // The painter's size has not changed, so Windows would send no WM_SIZE by itself. This one tells
  // the painter to lay out again.
  SendMessageA(painter, WM_SIZE, SIZE_RESTORED, MAKELPARAM(area.right, area.bottom));
  SetFocus(painter);
}

void PaneWindow::RedrawCaption() {
  const RECT area = caption();
  InvalidateRect(hwnd(), &area, FALSE);
}

RECT PaneWindow::caption() const { return {0, 0, ClientArea(hwnd()).right, kCaptionHeight}; }

RECT PaneWindow::closeButton() const {
  RECT button = caption();
  button.left = button.right - kCaptionHeight;
  return button;
}

KW_SIBLING_EXPORT HRESULT WINAPI dev_Ord421(IUB_PaneFrame** frame) {
  return CreateInstance<PaneFrame>(IUB_PaneFrame::kIid, reinterpret_cast<void**>(frame));
}

}  // namespace host
