// The environment's side of a painter, driven by one that has only empty panes.

#include "api/events.h"
#include "base/controls.h"
#include "base/counted_object.h"
#include "base/host_string.h"
#include "base/services.h"
#include "base/text.h"
#include "host/viduv90/resource_ids.h"
#include "host/windows/window.h"
#include "platform/painter_frame.h"
#include "platform/painter_site.h"
#include "platform/painter_windows.h"
#include "tests/support/environment_test.h"
#include "tests/support/frame.h"

using testing::ElementsAre;

namespace {

constexpr char kTwoPanes[] = "KWTV{0 left{1 [a]}36 right{1 [b][c]}64 }";

class EmptyView final : public CountedObject<IUB_View> {
 public:
  explicit EmptyView(HWND parent) : window_(host::CreateControl(WC_STATICA, parent, 0)) {}

  HRESULT WINAPI MoveWindow(const RECT* bounds) override { return host::Place(window_, *bounds), S_OK; }
  HRESULT WINAPI SaveState(IUB_StringObject** state) override { return state_.HandOut(state); }
  HRESULT WINAPI RestoreState(IUB_StringObject* state) override { return state_ = state, S_OK; }

  HRESULT WINAPI GetViewFlags(DWORD*) override { return E_NOTIMPL; }
  HRESULT WINAPI DestroyWindow() override { return E_NOTIMPL; }
  HRESULT WINAPI GetWindowRect(RECT*) override { return E_NOTIMPL; }
  HRESULT WINAPI SetParent(HWND) override { return E_NOTIMPL; }
  HRESULT WINAPI SetFocus() override { return E_NOTIMPL; }
  HRESULT WINAPI BringWindowToTop() override { return E_NOTIMPL; }
  HRESULT WINAPI GetViewClassName(IUB_StringObject**) override { return E_NOTIMPL; }

 private:
  HWND window_;
  StringPtr state_;
};

class EmptyViewFactory final : public CountedObject<IUB_ViewFactory> {
  HRESULT WINAPI CreateView(IUB_PaneFrame*, HWND parent, IUB_StringObject* name, IUB_View** view) override {
    return UB_StringText(name) == "unknown" ? E_FAIL : Make<EmptyView>(parent).HandOut(view);
  }
};

/// Takes what is dragged to it as a copy, and notes the calls.
class NotingTarget final : public CountedObject<IUB_DropTarget> {
 public:
  HRESULT WINAPI DragEnter(UINT, void*, DWORD keys, int, int, DWORD, DWORD* effect) override {
    return Note("enter", keys, effect);
  }
  HRESULT WINAPI DragOver(UINT, void*, DWORD keys, int, int, DWORD, DWORD* effect) override {
    return Note("over", keys, effect);
  }
  HRESULT WINAPI DragLeave(UINT, void*, DWORD keys, int, int, DWORD, DWORD* effect) override {
    return Note("leave", keys, effect);
  }
  HRESULT WINAPI Drop(UINT, void*, DWORD keys, int, int, DWORD, DWORD* effect) override {
    return Note("drop", keys, effect);
  }

  std::vector<std::string> calls;

 private:
  HRESULT Note(const char* call, DWORD keys, DWORD* effect) {
    calls.push_back(Format("%s %lx", call, keys));
    return HandOutValue(DROPEFFECT_COPY, effect);
  }
};

class PainterWindowTest : public EnvironmentTest {
 protected:
  PainterWindowTest() {
    const PainterWindowRequest request{.title = "Empty", .procedure = Procedure};
    painter_ = sys_CreatePainterWindow(&environment(), &request);
    dev_CreateLayoutManager(services(), painter_, layout_.put());
    layout_->SetViewFactory(Make<EmptyViewFactory>().get());
    layout_->SetLayoutKey(nullptr, UB_MakeString(kTwoPanes).get());
    Apply(kTwoPanes);
  }
  ~PainterWindowTest() override { layout_.reset(); }

  static LRESULT CALLBACK Procedure(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (layout_) layout_->PreTranslateMessage(message, wParam, lParam, &result);
    return result;
  }

  HRESULT Apply(std::string_view text) { return layout_->ApplyLayout(UB_MakeString(text).get()); }
  std::string Layout() { return FetchText(layout_, &IUB_LayoutManager::GetLayout); }

  HWND PaneAt(int x) { return ChildWindowFromPoint(painter_, {x, 50}); }
  POINT OnScreen(POINT point) { return ClientToScreen(painter_, &point), point; }
  int width() { return host::ClientArea(painter_).right; }

  static inline UB_InterfacePtr<IUB_LayoutManager> layout_;
  HWND painter_;
};

TEST_F(PainterWindowTest, LayoutsComeBackUnchangedAndDamagedOnesAreRefused) {
  for (const std::string text :
       {kTwoPanes, "KWTV{0 left{1 [c:\\{x}}36 a{1 ]}}}100 }", "KWTV{0 left{1 }100 }"}) {
    EXPECT_EQ(Apply(text), S_OK);
    EXPECT_EQ(Layout(), text);
  }
  for (std::size_t length = 0; length < sizeof kTwoPanes - 1; ++length)
    EXPECT_EQ(Apply({kTwoPanes, length}), E_FAIL) << length;
  EXPECT_EQ(Apply("KWTV{0 left{1 }0 }"), E_FAIL);
  EXPECT_EQ(Apply("KWTV{0 left{1 }50 unknown{1 }50 }"), E_FAIL);

  GiveCommand(ID_FRAME_DEFAULT_LAYOUT);
  EXPECT_EQ(Layout(), kTwoPanes);
}

TEST_F(PainterWindowTest, TheSplitterFollowsTheMouseAndLeavesEachPaneSomeRoom) {
  const int splitter = host::ClientArea(PaneAt(0)).right + 1;
  SendMessageA(painter_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(splitter, 50));
  SendMessageA(painter_, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-500, 50));
  EXPECT_GT(host::ClientArea(PaneAt(0)).right, 0);
  SendMessageA(painter_, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(width() / 2, 50));
  SendMessageA(painter_, WM_LBUTTONUP, 0, MAKELPARAM(width() / 2, 50));
  SendMessageA(painter_, WM_MOUSEMOVE, 0, MAKELPARAM(100, 50));

  EXPECT_EQ(Layout(), "KWTV{0 left{1 [a]}50 right{1 [b][c]}50 }");
}

TEST_F(PainterWindowTest, AClosedPaneReturnsToItsPlaceAndTheLastOneStays) {
  SendMessageA(PaneAt(0), WM_CLOSE, 0, 0);
  SendMessageA(PaneAt(0), WM_CLOSE, 0, 0);
  EXPECT_EQ(Layout(), "KWTV{0 right{1 [b][c]}100 }");

  for (int i = 0; i < 2; ++i)
    layout_->ShowView(UB_MakeString("left").get(), IUB_LayoutManager::kCreateIfMissing, nullptr);
  EXPECT_EQ(Layout(), "KWTV{0 left{1 }36 right{1 [b][c]}64 }");
}

TEST_F(PainterWindowTest, ClosingThePainterGivesTheFrameItsOwnMenuBack) {
  const HMENU paintersMenu = FrameMenu();
  GiveCommand(ID_FRAME_CLOSE_WINDOW);

  EXPECT_FALSE(IsWindow(painter_));
  EXPECT_FALSE(IsMenu(paintersMenu));
  EXPECT_EQ(GetMenuItemCount(FrameMenu()), 3);  // File, Tools and Window.
  EXPECT_FALSE(IsCommandEnabled(ID_FRAME_CLOSE_WINDOW));
}

TEST_F(PainterWindowTest, DragsReachTheWindowUnderThePointerWithTheirButton) {
  const auto site = GetService<IUB_PainterSite>(services());
  const auto target = Make<NotingTarget>();
  const HWND pane = PaneAt(0);
  site->RegisterViewWindow(pane, target.get());
  ASSERT_EQ(site->RegisterDropTarget(pane, target.get()), S_OK);
  PumpMessages();
  DWORD effect = 0;

  QueueDrop(OnScreen({width() - 10, 50}));
  site->StartDrag(1, nullptr, nullptr, DROPEFFECT_COPY, &effect);
  EXPECT_EQ(effect, DROPEFFECT_NONE);
  EXPECT_EQ(site->StartDrag(1, nullptr, nullptr, DROPEFFECT_COPY, &effect), DRAGDROP_S_CANCEL);
  QueueDrop(OnScreen({10, 50}), MK_RBUTTON | MK_SHIFT);
  site->StartDrag(1, nullptr, nullptr, DROPEFFECT_COPY, &effect);
  EXPECT_EQ(effect, DROPEFFECT_COPY);
  EXPECT_EQ(DropFiles(pane, {"a.txt"}, OnScreen({10, 50})), DROPEFFECT_COPY);

  EXPECT_THAT(target->calls, ElementsAre("enter 106", "over 106", "drop 104", "enter 41", "drop 40"));
  site->RevokeViewWindow(pane);
  site->RevokeDropTarget(pane);
}

}  // namespace
