// The painter's window: its making, its messages and the commands that need no pane.

#include "api/command_ids.h"
#include "api/module_exports.h"
#include "api/open_request.h"
#include "api/scc_session.h"
#include "base/controls.h"
#include "base/host_string.h"
#include "base/module.h"
#include "base/scc_access.h"
#include "base/string_table.h"
#include "framework/options/default_options.h"
#include "library/session_commands.h"
#include "painter/commands/command_states.h"
#include "painter/painter.h"
#include "painter/pane/pane.h"
#include "painter/window/editions.h"
#include "painter/window/layout.h"
#include "painter/window/menu_items.h"
#include "painter/window/options_sheet.h"
#include "painter/window/state_block.h"
#include "platform/system_services.h"
#include "resources/painter/painter_ids.h"
#include "resources/picture_ids.h"
#include "resources/shared_ids.h"

namespace {

/// lParam points to where the painter's `IUB_Environment*` goes.
constexpr UINT kMessageGetEnvironment = 1095;
/// From the painter to itself, just ahead of the WM_INITMENU that it has asked the frame for.
constexpr UINT kMessageMenuUpdateDue = WM_APP + 1;

/// Any workspace file stands for the open one.
constexpr char kSinglePaneState[] = "[file:///bogus.kww?type=Workspace]";

bool ActivatesWindow(UINT message, WPARAM wParam) {
  switch (message) {
    case WM_SETFOCUS:
    case WM_NCACTIVATE:
    case WM_MDIRESTORE: return true;
    case WM_ACTIVATE:
    case WM_MDIACTIVATE: return wParam != 0;
    case WM_SYSCOMMAND: return wParam == SC_MAXIMIZE || wParam == SC_RESTORE;
    default: return false;
  }
}

std::string FrameTitle(SccRefreshState state, const SccSession* session) {
  constexpr char kDash[] = "   -   ";
  const std::string title = LoadText(IDS_LIBRARY);
  if (state == SccRefreshState::Offline) return title + kDash + LoadText(IDS_SCC_OFFLINE_TITLE);
  if (state == SccRefreshState::None || !session) return title;
  return title + kDash + session->title +
         (state == SccRefreshState::Refreshing ? LoadText(IDS_SCC_INITIALIZING_TITLE) : "");
}

}  // namespace

HWND CUB_LibraryPainter::CreatePainterWindow(UINT mode) {
  const ScopeExit unlessMade([this] {
    if (!hwnd()) RevokeServices();
  });
  RegisterServices();
  if (!RequestWindow(mode)) return nullptr;
  state_->painterWindow = hwnd();
  state_->mode = mode;

  // The window is the environment's by now, and must reach the caller whatever becomes of its panes.
  Guarded([&] {
    if (mode == kSinglePaneMode) return ShowSinglePane();
    if (layoutManager_) ApplySavedLayout(environment_, *layoutManager_);
    SetFrameTitle();
  });
  return hwnd();
}

HWND CUB_LibraryPainter::RequestWindow(UINT mode) {
  const std::string title = LoadText(IDS_LIBRARY);
  const WindowResources resources = WindowResourcesOf(environment_.EditionFlags);
  menuCommands_ = CommandsOfMenu(resources.menuId);
  const PainterWindowRequest request{.title = title.c_str(),
                                     .menuId = resources.menuId,
                                     .acceleratorsId = resources.acceleratorsId,
                                     .style = kPainterWithPanes,
                                     .stateBlockSize = sizeof(PainterStateBlock),
                                     .procedure = KW_WndProc,
                                     .instance = ModuleInstance(),
                                     .helpTopic = resources.helpTopic,
                                     .iconId = IDI_PAINTER};
  const Pending pending(*this);
  return mode == kSinglePaneMode ? CreateSinglePaneWindow(&environment_, request)
                                 : sys_CreatePainterWindow(&environment_, &request);
}

void CUB_LibraryPainter::ShowSinglePane() {
  services()->RevokeService(IUB_LayoutManager::kIid);
  layoutManager_.reset();

  UB_InterfacePtr<IUB_PaneFrame> frame;
  Check(CreateLonePaneFrame(frame.put()));
  const auto pane = CUB_View::Open(PaneKind::Tree, *this, frame.get(), hwnd());
  FitSinglePane();
  pane->RestoreState(UB_MakeString(kSinglePaneState).get());
  SendMessageA(hwnd(), WM_COMMAND, ID_MOST_RECENT_OBJECT, 0);
}

void CUB_LibraryPainter::FitSinglePane() {
  RECT client{};
  if (state_->mode == kSinglePaneMode && panes_.Painter_GetActiveView() && GetClientRect(hwnd(), &client))
    panes_.Painter_GetActiveView()->MoveWindow(&client);
}

void CUB_LibraryPainter::SetFrameTitle() {
  SccSession* session = ConnectedSession(environment_.services);
  if (session && !session->instance) session->instance = ModuleInstance();
  if (session && !session->painterState) session->painterState = state_;

  const SccRefreshState state = RefreshStateOf(SourceControlOf(environment_.services).get());
  SetWindowTextA(GetParent(hwnd()), FrameTitle(state, session).c_str());
  const HWND frame = environment_.frameWindow;
  SendPointer(frame, WM_INITMENU, reinterpret_cast<WPARAM>(GetMenu(frame)), nullptr);
}

void CUB_LibraryPainter::RequestMenuUpdate() {
  if (!hwnd() || menuUpdateRequested_) return;
  menuUpdateRequested_ = PostMessageA(hwnd(), kMessageMenuUpdateDue, 0, 0);
  const HWND frame = environment_.frameWindow;
  PostMessageA(frame, WM_INITMENU, reinterpret_cast<WPARAM>(GetMenu(frame)), 0);
}

// The environment gives the default processing to every message that is answered with 0.
LRESULT CUB_LibraryPainter::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT taken = 0;
  if (const auto layout = layoutManager_) layout->PreTranslateMessage(message, wParam, lParam, &taken);
  if (taken) return taken;

  if (ActivatesWindow(message, wParam)) PostMessageA(hwnd(), kMessageRestoreFocus, 0, 0);
  switch (message) {
    case WM_CREATE: OnCreate(); return 0;
    case WM_DESTROY:
    case WM_NCDESTROY: OnDestroy(); return 0;
    case WM_SIZE: FitSinglePane(); return 0;
    case WM_PAINT: OnPaint(); return 0;
    case WM_CLOSE:
    case WM_QUERYENDSESSION:
      if (layoutManager_) SaveLayout(environment_, *layoutManager_);
      return 0;
    case WM_COMMAND:
      OnCommand({.id = LOWORD(wParam), .control = reinterpret_cast<HWND>(lParam), .code = HIWORD(wParam)});
      return 0;
    case WM_INITMENU: Painter_UpdateMenus(reinterpret_cast<HMENU>(wParam)); return 0;
    case kMessageMenuUpdateDue: menuUpdateRequested_ = false; return 0;
    default: return OnHostMessage(message, wParam, lParam);
  }
}

LRESULT CUB_LibraryPainter::OnHostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kMessageEntryChanged:
      if (wParam == kEntrySaved) PostMessageA(hwnd(), WM_COMMAND, ID_REFRESH, 0);
      return 0;
    case kMessageGetToolbar:
      return CopyToolbar(static_cast<ToolbarList>(wParam), reinterpret_cast<std::uint16_t*>(lParam));
    case kMessageSourceControlChanged:
      SetFrameTitle();
      if (wParam != kSourceControlTitleOnly) RefreshPanes();
      return 0;
    case kMessageGetShownObject:
      reinterpret_cast<PainterOpenRequest*>(lParam)->requestCode = kLibraryPainterCode;
      return TRUE;
    case kMessageGetEnvironment: *reinterpret_cast<IUB_Environment**>(lParam) = &environment_; return TRUE;
    case kMessageRestoreFocus:
      if (state_->focusWindow) SetFocus(state_->focusWindow);
      return 0;
    default: return 0;
  }
}

// The panes cover the window, which has nothing of its own to draw.
void CUB_LibraryPainter::OnPaint() {
  PAINTSTRUCT paint;
  BeginPaint(hwnd(), &paint);
  EndPaint(hwnd(), &paint);
}

LRESULT CUB_LibraryPainter::CopyToolbar(ToolbarList list, std::uint16_t* commands) const {
  const auto ids = ToolbarCommands(environment_.EditionFlags, list);
  std::ranges::copy(ids, commands);
  return std::ssize(ids);
}

void CUB_LibraryPainter::OnCreate() {
  dev_CreateLayoutManager(services(), hwnd(), layoutManager_.put());
  services_.Register(IUB_LayoutManager::kIid, layoutManager_.get());

  PainterStateBlock* block = sys_GetPainterStateBlock(nullptr, hwnd());
  if (block) FillStateBlock(environment_, *(state_ = block));
  browseOptions_ = UB_BuildDefaultBrowseOptions(*state_);
  if (layoutManager_) PrepareLayout(*this, *layoutManager_);
}

void CUB_LibraryPainter::OnDestroy() {
  SccSession* session = ConnectedSession(environment_.services);
  if (session && session->painterState == state_) session->painterState = nullptr;
  FreeStateBlock(*std::exchange(state_, &blankState_));
}

void CUB_LibraryPainter::Painter_UpdateMenus(HMENU menu) {
  if (const UB_InterfacePtr<CUB_View> pane = panes_.Painter_GetActiveView())
    View_UpdateMenuState(*pane, menu);
  for (const UINT command : menuCommands_)
    if (!HandlesCommand(command)) EnableCommand(menu, command, false);
}

void CUB_LibraryPainter::OnCommand(PainterCommandBlock command) {
  switch (command.id) {
    case ID_OPTIONS:
      Painter_ShowOptions(*state_);
      return EndPainterCommand(state_->environment, state_->painterWindow);
    case ID_VIEW_TREE:
    case ID_VIEW_LIST:
      if (layoutManager_)
        ShowPane(*layoutManager_, command.id == ID_VIEW_TREE ? PaneKind::Tree : PaneKind::List);
      return;
    case ID_BROWSE_OPTIONS_CHANGED: browseOptions_ = UB_BuildDefaultBrowseOptions(*state_); break;
    case ID_REFRESH:
      if (environment_.IsEdition(kEditionWorkspace)) return Broadcast(services(), Event::RefreshAllViews);
      break;
  }
  Painter_FireToPanes(Event::PaneCommand, &command);
}
