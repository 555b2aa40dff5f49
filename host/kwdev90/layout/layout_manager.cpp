// Sets a painter's panes side by side. The gaps between them, which belong to the painter's window, are the
// splitters.

#include <windowsx.h>

#include <cmath>

#include "base/counted_object.h"
#include "base/host_string.h"
#include "host/kwdev90/layout/layout_text.h"
#include "host/kwdev90/layout/pane_window.h"
#include "host/viduv90/resource_ids.h"

namespace host {
namespace {

constexpr int kSplitterWidth = 4;
constexpr int kMinimumPaneWidth = 40;
constexpr int kWholeWidth = 100;

class LayoutManager final : public CountedObject<IUB_LayoutManager> {
 public:
  explicit LayoutManager(HWND painter) : painter_(painter) {}
  ~LayoutManager() override { ClosePanes(); }

  HRESULT WINAPI SetViewFactory(IUB_ViewFactory* factory) override {
    factory_ = factory;
    return S_OK;
  }

  HRESULT WINAPI SetLayoutKey(IUB_StringObject*, IUB_StringObject* defaultLayout) override {
    return Guarded([&] { default_ = ParseLayout(UB_StringText(defaultLayout)).value_or(Layout()); });
  }

  HRESULT WINAPI ApplyLayout(IUB_StringObject* text) override {
    return Guarded([&] { return Apply(ParseLayout(UB_StringText(text)).value_or(Layout())); });
  }

  HRESULT WINAPI GetLayout(IUB_StringObject** text) override {
    return Guarded([&] {
      Arrange();
      Layout layout;
      for (const PanePtr& pane : panes_)
        layout.push_back({pane->viewClass, FetchText(pane->view(), &IUB_View::SaveState),
                          std::max<int>(1, std::lround(pane->share))});
      return HandOutText(LayoutText(layout), text);
    });
  }

  HRESULT WINAPI ShowView(IUB_StringObject* className, UINT flags, IUB_View** view) override {
    return Guarded([&] {
      Arrange();
      const std::string viewClass(UB_StringText(className));
      const auto found = std::ranges::find(panes_, viewClass, &PaneWindow::viewClass);
      if (found == panes_.end() && !(factory_ && (flags & kCreateIfMissing))) return E_FAIL;
      const auto shown = (found == panes_.end() ? AddPane(viewClass) : *found)->view();
      if (flags & kGiveFocus) shown->SetFocus();
      return view ? shown.HandOut(view) : S_OK;
    });
  }

  HRESULT WINAPI PreTranslateMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    return Guarded([&] {
      if (OnMessage(message, wParam, lParam)) *result = TRUE;
    });
  }

 private:
  using Layout = std::vector<PaneLayout>;
  using PanePtr = std::shared_ptr<PaneWindow>;

  /// True for a message that the painter is not to see.
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_SIZE: Arrange(); break;
      case WM_SETFOCUS: FocusActivePane(); break;
      case WM_LBUTTONDOWN: BeginDrag(GET_X_LPARAM(lParam)); break;
      case WM_MOUSEMOVE: DragTo(GET_X_LPARAM(lParam)); break;
      case WM_LBUTTONUP:
        if (dragged_) ReleaseCapture();
        [[fallthrough]];
      case WM_CAPTURECHANGED: dragged_.reset(); break;
      case WM_SETCURSOR:
        if (reinterpret_cast<HWND>(wParam) != painter_ || panes_.size() < 2) break;
        SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
        return true;
      case WM_COMMAND:
        if (LOWORD(wParam) != ID_FRAME_DEFAULT_LAYOUT) break;
        Apply(default_);
        return true;
      case WM_DESTROY:
        ClosePanes();
        factory_.reset();
        break;
    }
    return false;
  }

  HRESULT Apply(const Layout& layout) {
    if (layout.empty() || !factory_) return E_FAIL;
    const bool hadFocus = GetFocus() == painter_ || IsChild(painter_, GetFocus());
    ClosePanes();
    for (const PaneLayout& pane : layout)
      panes_.emplace_back(PaneWindow::Open(painter_, *factory_, pane.viewClass))->share = pane.share;
    Arrange();
    for (std::size_t i = 0; i < panes_.size(); ++i)
      panes_[i]->view()->RestoreState(UB_MakeString(layout[i].state).get());
    if (hadFocus) FocusActivePane();
    return S_OK;
  }

  /// Gives the pane the place and the share that it has in the default layout.
  PanePtr AddPane(const std::string& viewClass) {
    const auto usual = std::ranges::find(default_, viewClass, &PaneLayout::viewClass);
    const int share = usual == default_.end() ? kWholeWidth / 2 : std::min(usual->share, kWholeWidth - 1);
    const PanePtr pane = PaneWindow::Open(painter_, *factory_, viewClass);
    pane->share = 1.0 * kWholeWidth * share / (kWholeWidth - share);
    panes_.insert(usual == default_.begin() ? panes_.begin() : panes_.end(), pane);
    Arrange();
    return pane;
  }

  void ClosePanes() {
    for (const PanePtr& pane : std::exchange(panes_, {})) DestroyWindow(pane->hwnd());
  }

  /// Forgets the panes that were closed, and makes the shares of the others add up to the whole.
  void Arrange() {
    for (const PanePtr& pane : std::vector(panes_))
      if (!pane->view()) DestroyWindow(pane->hwnd());
    std::erase_if(panes_, [](const PanePtr& pane) { return !pane->hwnd(); });

    double total = 0;
    for (const PanePtr& pane : panes_) total += pane->share;
    for (const PanePtr& pane : panes_) pane->share *= kWholeWidth / total;
    for (std::size_t i = 0; i < panes_.size(); ++i) {
      panes_[i]->SetClosable(panes_.size() > 1);
      Place(panes_[i]->hwnd(), {LeftOf(i), 0, LeftOf(i + 1) - kSplitterWidth, ClientArea(painter_).bottom});
    }
  }

  /// A pane's share includes the splitter to its right; the last one's lies outside the window.
  double PixelsPerShare() const { return 1.0 * (ClientArea(painter_).right + kSplitterWidth) / kWholeWidth; }

  int LeftOf(std::size_t index) const {
    double shares = 0;
    for (std::size_t i = 0; i < index; ++i) shares += panes_[i]->share;
    return std::lround(shares * PixelsPerShare());
  }

  void FocusActivePane() {
    const auto active = std::ranges::find_if(panes_, &PaneWindow::isActive);
    if (active != panes_.end()) (*active)->view()->SetFocus();
  }

  void BeginDrag(int x) {
    for (std::size_t right = 1; right < panes_.size(); ++right) {
      const int distance = LeftOf(right) - x;
      if (distance <= 0 || distance > kSplitterWidth) continue;
      SetCapture(painter_);
      dragged_ = {right, distance};
    }
  }

  void DragTo(int x) {
    if (!dragged_ || dragged_->rightPane >= panes_.size()) return;
    const std::size_t right = dragged_->rightPane;
    const int edge = std::max(LeftOf(right - 1) + kMinimumPaneWidth,
                              std::min(x + dragged_->distance, LeftOf(right + 1) - kMinimumPaneWidth));
    const double moved = (edge - LeftOf(right)) / PixelsPerShare();
    if (moved >= panes_[right]->share) return;
    panes_[right - 1]->share += moved;
    panes_[right]->share -= moved;
    Arrange();
  }

  struct DraggedSplitter {
    std::size_t rightPane;
    int distance;  ///< From the pointer to that pane.
  };

  const HWND painter_;
  UB_InterfacePtr<IUB_ViewFactory> factory_;
  Layout default_;
  std::vector<PanePtr> panes_;
  std::optional<DraggedSplitter> dragged_;
};

}  // namespace

KW_SIBLING_EXPORT HRESULT WINAPI dev_CreateLayoutManager(IUB_ServiceContainer*, HWND painter,
                                                         IUB_LayoutManager** manager) {
  return CreateInstance<LayoutManager>(IUB_LayoutManager::kIid, reinterpret_cast<void**>(manager), painter);
}

}  // namespace host
