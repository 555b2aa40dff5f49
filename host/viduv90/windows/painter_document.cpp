// The windows that the environment makes for a module's painters.

#include "api/events.h"
#include "base/controls.h"
#include "base/text.h"
#include "host/viduv90/session.h"
#include "host/viduv90/this_module.h"
#include "host/viduv90/windows/document.h"
#include "host/viduv90/windows/frame_menu.h"
#include "platform/painter_windows.h"

namespace host {
namespace {

std::string LoadText(HINSTANCE instance, UINT id) {
  std::string text(256, '\0');
  text.resize(LoadStringA(instance, id, text.data(), static_cast<int>(text.size())));
  return text;
}

/// The window that the painter drives. Its record names its state block while the window lives, unless the
/// record named another before.
class PainterWindow final : public Window {
 public:
  PainterWindow(IUB_Environment* environment, const PainterWindowRequest& request)
      : procedure_(request.procedure), stateBlock_(request.stateBlockSize), environment_(environment) {
    if (environment_ && !environment_->painterState && !stateBlock_.empty())
      environment_->painterState = stateBlock();
  }
  ~PainterWindow() override {
    if (environment_ && environment_->painterState == stateBlock()) environment_->painterState = nullptr;
  }

  void CreateIn(HWND document) { Create("KWPainter90", document, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN); }

  PainterStateBlock* stateBlock() { return reinterpret_cast<PainterStateBlock*>(stateBlock_.data()); }

 private:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    const LRESULT result = procedure_(hwnd(), message, wParam, lParam);
    if (result || !hwnd()) return result;
    if (message == WM_CLOSE) {
      if (Document* document = Of<Document>(GetParent(hwnd()))) document->Destroy();
      return 0;
    }
    // With no layout manager to pass the focus on, it goes to the one pane.
    if (message == WM_SETFOCUS && GetFocus() == hwnd())
      if (const HWND pane = GetWindow(hwnd(), GW_CHILD)) SetFocus(pane);
    return Window::OnMessage(message, wParam, lParam);
  }

  const WNDPROC procedure_;
  std::vector<std::byte> stateBlock_;
  IUB_Environment* const environment_;
};

class PainterDocument final : public Document {
 public:
  PainterDocument(IUB_Environment* environment, const PainterWindowRequest& request)
      : environment_(environment),
        instance_(request.instance),
        accelerators_(LoadAcceleratorsA(instance_, MAKEINTRESOURCEA(request.acceleratorsId))) {}

  HWND Open(const PainterWindowRequest& request) {
    CreateFrame(std::string(TextOf(request.title)), LoadFrameMenu(instance_, request.menuId),
                SmallIcon(instance_, request.iconId));
    SetWindowLongA(hwnd(), kNotAnObjectWord, 1);
    if (FAILED(Guarded([&] { std::make_shared<PainterWindow>(environment_, request)->CreateIn(hwnd()); })))
      Destroy();
    if (!hwnd()) return nullptr;
    ShowContent();
    return content();
  }

  HACCEL accelerators() const override { return accelerators_; }

  void SetState(UINT command, CommandState state) { states_[command] = state; }

  std::vector<ToolbarCommand> Toolbar() const {
    std::vector<std::uint16_t> ids(kMaxToolbarCommands);
    ids.resize(
        SendPointer(content(), kMessageGetToolbar, static_cast<WPARAM>(ToolbarList::Shown), ids.data()));
    std::vector<ToolbarCommand> commands;
    for (const UINT id : ids) commands.push_back(id == kToolbarSeparator ? ToolbarCommand() : Describe(id));
    return commands;
  }

  std::string Description(UINT command) const { return LoadText(instance_, command); }

 private:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    const bool isPainters =
        message == WM_CLOSE || message == WM_COMMAND || (message >= WM_USER && message < WM_APP);
    if (isPainters && content()) return SendMessageA(content(), message, wParam, lParam);
    return Document::OnMessage(message, wParam, lParam);
  }

  ToolbarCommand Describe(UINT id) const {
    const std::string texts = LoadText(instance_, id + 1);
    return {id, texts.substr(FindChar(texts, ',') + 1), IsEnabled(id)};
  }

  bool IsEnabled(UINT command) const {
    if (const auto set = states_.find(command); set != states_.end())
      return set->second == CommandState::Enabled;
    const UINT state = GetMenuState(menu(), command, MF_BYCOMMAND);
    return state == static_cast<UINT>(-1) || !(state & (MF_GRAYED | MF_DISABLED));
  }

  IUB_Environment* const environment_;
  const HINSTANCE instance_;
  const HACCEL accelerators_;
  std::map<UINT, CommandState> states_;
};

}  // namespace

KW_HOST_EXPORT std::vector<ToolbarCommand> ActiveToolbar() {
  const auto* painter = dynamic_cast<PainterDocument*>(Document::Active());
  return painter ? painter->Toolbar() : std::vector<ToolbarCommand>();
}

KW_HOST_EXPORT std::string CommandDescription(UINT command) {
  const std::string own = LoadText(ThisModule(), command);
  const auto* painter = dynamic_cast<PainterDocument*>(Document::Active());
  return own.empty() && painter ? painter->Description(command) : own;
}

KW_SIBLING_EXPORT HWND WINAPI sys_CreatePainterWindow(IUB_Environment* environment,
                                                      const PainterWindowRequest* request) {
  return Guarded<HWND>(
      nullptr, [&] { return std::make_shared<PainterDocument>(environment, *request)->Open(*request); });
}

KW_SIBLING_EXPORT HWND WINAPI sys_Ord455(IUB_Environment* environment, const PainterWindowRequest* request) {
  return sys_CreatePainterWindow(environment, request);
}

KW_SIBLING_EXPORT PainterStateBlock* WINAPI sys_GetPainterStateBlock(IUB_Environment*, HWND painter) {
  auto* window = Window::Of<PainterWindow>(painter);
  return window ? window->stateBlock() : nullptr;
}

KW_SIBLING_EXPORT void WINAPI sys_EnableCommand(IUB_Environment*, HWND painter, UINT command,
                                                CommandState state) {
  if (auto* document = Window::Of<PainterDocument>(GetParent(painter)))
    Guarded([&] { document->SetState(command, state); });
}

}  // namespace host
