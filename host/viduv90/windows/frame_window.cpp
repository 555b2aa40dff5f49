#include "host/viduv90/windows/frame_window.h"

#include <windowsx.h>

#include "api/command_ids.h"
#include "api/events.h"
#include "api/open_request.h"
#include "base/scope_guards.h"
#include "host/viduv90/controls.h"
#include "host/viduv90/dialogs/new_dialog.h"
#include "host/viduv90/resource_ids.h"
#include "host/viduv90/session.h"
#include "host/viduv90/this_module.h"
#include "host/viduv90/windows/document.h"
#include "host/viduv90/windows/frame_menu.h"
#include "host/viduv90/windows/object_commands.h"
#include "host/viduv90/workspace/workspace.h"
#include "platform/choosers.h"
#include "platform/painter_windows.h"
#include "platform/system_services.h"

namespace host {
namespace {

constexpr char kFrameClass[] = "KWHiddenFrame90";
constexpr int kMdiClientId = 1;
constexpr UINT kFirstWindowMenuId = 50000;
constexpr SIZE kFrameSize{1000, 700};
/// To the frame itself: the library painters list their items anew. Posted once for all the notices of a
/// command, which may delete many objects.
constexpr UINT kMessageRefreshPainters = WM_APP + 0x100;

WindowHandle CreateHiddenFrame() {
  const WNDCLASSA frameClass{.lpfnWndProc = DefaultFrameProc,
                             .hInstance = ThisModule(),
                             .hCursor = LoadCursor(nullptr, IDC_ARROW),
                             .lpszClassName = kFrameClass};
  RegisterClassA(&frameClass);
  WindowHandle frame(CreateWindowA(kFrameClass, "", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0,
                                   kFrameSize.cx, kFrameSize.cy, nullptr, nullptr, ThisModule(), nullptr));
  Place(CreateMdiClient(frame.get()), ClientArea(frame.get()));
  return frame;
}

void ChooseWorkspace(HWND frame) {
  const CurrentDirectoryGuard directory;
  if (const auto workspace = Workspace::Current())
    SetCurrentDirectoryA(std::string(FolderOf(workspace->file())).c_str());
  std::string path(MAX_PATH, '\0');
  if (sys_ChooseOpenFiles(nullptr, frame, "Open Workspace", nullptr, "Workspace Files (*.kww),*.kww",
                          path.data(), nullptr, FALSE))
    OpenWorkspaceOrExplain(path.c_str());
}

/// The commands that change the workspace or start the application wait until a build has ended.
bool IsRefusedWhileBuilding(HWND frame, UINT id) {
  constexpr UINT kWaiting[] = {ID_FRAME_NEW_WITHOUT_WORKSPACE, ID_FRAME_NEW, ID_FRAME_OPEN_WORKSPACE,
                               ID_FRAME_CLOSE_WORKSPACE,       ID_FRAME_RUN, ID_FRAME_DEBUG};
  if (!Session::Current().isBuilding || std::ranges::count(kWaiting, id) == 0) return false;
  MessageBoxA(frame, "This cannot be done while a build is in progress.", kProductName, MB_ICONEXCLAMATION);
  return true;
}

void RunCurrentTarget(HRESULT (WINAPI IUB_WorkspaceTarget::*operation)()) {
  UB_InterfacePtr<IUB_WorkspaceTarget> target;
  if (const auto workspace = Workspace::Current()) workspace->GetCurrentTarget(target.put());
  if (target) (target.get()->*operation)();
}

/// False for a command that Windows carries out.
bool OnCommand(const Frame& frame, WPARAM wParam, LPARAM lParam) {
  const Document* active = Document::Active();
  if (IsRefusedWhileBuilding(frame.window(), LOWORD(wParam))) return true;
  switch (const UINT id = LOWORD(wParam)) {
    case ID_FRAME_OPEN_WORKSPACE: ChooseWorkspace(frame.window()); return true;
    case ID_FRAME_CLOSE_WORKSPACE: CloseWorkspace(); return true;
    case ID_FRAME_RUN: RunCurrentTarget(&IUB_WorkspaceTarget::Run); return true;
    case ID_FRAME_DEBUG: RunCurrentTarget(&IUB_WorkspaceTarget::Debug); return true;
    case ID_FRAME_NEW_WITHOUT_WORKSPACE: ShowNewDialog(frame.window(), false); return true;
    case ID_FRAME_NEW: ShowNewDialog(frame.window(), true); return true;
    case ID_FRAME_EXIT: PostMessageA(frame.window(), WM_CLOSE, 0, 0); return true;
    case ID_FRAME_OPEN_OBJECT: OpenObject(frame.window()); return true;
    case ID_FRAME_SAVE_OBJECT_AS: SaveObjectAs(frame.window(), active); return true;
    case ID_FRAME_INHERIT_OBJECT: InheritObject(frame.window()); return true;
    case ID_FRAME_DELETE_OBJECT: DeleteObjects(frame.window()); return true;
    case ID_FRAME_CLASS_HIERARCHY: BrowseClasses(frame.window()); return true;
    case ID_FRAME_SCRIPT_BROWSER: ShowScriptBrowser(); return true;
    case ID_FRAME_CLASS_BROWSER: OpenClassBrowser(); return true;
    case ID_FRAME_TILE: SendMessageA(frame.mdiClient(), WM_MDITILE, MDITILE_HORIZONTAL, 0); return true;
    case ID_FRAME_CASCADE: SendMessageA(frame.mdiClient(), WM_MDICASCADE, 0, 0); return true;
    case ID_FRAME_CLOSE_WINDOW:
      if (active) SendMessageA(active->hwnd(), WM_CLOSE, 0, 0);
      return true;
    default:
      if (id >= kFirstWindowMenuId || !active) return false;
      SendMessageA(active->content(), WM_COMMAND, wParam, lParam);
      return true;
  }
}

void UpdateCommandStates(const Frame& frame) {
  const HMENU menu = GetMenu(frame.window());
  const Document* active = Document::Active();
  const std::pair<UINT, bool> states[] = {{ID_FRAME_CLOSE_WORKSPACE, static_cast<bool>(Workspace::Current())},
                                          {ID_FRAME_CLOSE_WINDOW, active},
                                          {ID_FRAME_SAVE_OBJECT_AS, ShownObjectOf(active).has_value()},
                                          {ID_FRAME_TILE, active},
                                          {ID_FRAME_CASCADE, active}};
  for (const auto& [id, enabled] : states) EnableMenuItem(menu, id, enabled ? MF_ENABLED : MF_GRAYED);
  if (active) SendMessageA(active->content(), WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
  Session::Current().observer().OnCommandsChanged();
}

bool IsLibraryPainter(const Document& document) {
  PainterOpenRequest shown{};
  SendMessageA(document.hwnd(), kMessageGetShownObject, 0, reinterpret_cast<LPARAM>(&shown));
  return shown.requestCode == kLibraryPainterCode;
}

void OnEntryChanged(Frame& frame, WPARAM change) {
  if (change != kEntryDeleted || std::exchange(frame.refreshesPainters, true)) return;
  PostMessageA(frame.window(), kMessageRefreshPainters, 0, 0);
}

void RefreshLibraryPainters(Frame& frame) {
  frame.refreshesPainters = false;
  for (const auto& document : Document::All())
    if (IsLibraryPainter(*document)) PostMessageA(document->content(), WM_COMMAND, ID_REFRESH, 0);
}

// A refresh that found statuses has the painters list their items anew, so that they show the new marks.
// Listing queues the names whose statuses are not fresh, which the provider may fail to answer every time:
// the refresh that a listing of this kind queued has the painters retitle only.
void OnStatusRefreshed(Frame& frame, LPARAM refreshed) {
  const bool followsRelist = std::exchange(frame.awaitsRelistRefresh, false);
  frame.awaitsRelistRefresh = refreshed > 0 && !followsRelist;
  const SourceControlChange change =
      frame.awaitsRelistRefresh ? kSourceControlRelist : kSourceControlTitleOnly;
  for (const auto& document : Document::All())
    PostMessageA(document->content(), kMessageSourceControlChanged, change, 0);
}

/// False for a message that gets the default processing.
bool OnMessage(Frame& frame, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: return OnCommand(frame, wParam, lParam);
    case WM_INITMENU: UpdateCommandStates(frame); return true;
    case kMessageOpenObject:
      OpenRequestedObject(static_cast<UINT>(wParam), reinterpret_cast<PainterOpenRequest*>(lParam));
      return true;
    case kMessageEntryChanged: OnEntryChanged(frame, wParam); return true;
    case kMessageRefreshPainters: RefreshLibraryPainters(frame); return true;
    case kMessageStatusRefreshed: OnStatusRefreshed(frame, lParam); return true;
    case WM_QUERYENDSESSION:
      for (const auto& document : Document::All()) SendMessageA(document->content(), message, wParam, lParam);
      return false;
    default: return false;
  }
}

/// An edit control has its own use for Delete and Ctrl+C.
bool IsEditControl(HWND window) { return SendMessageA(window, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL; }

}  // namespace

Frame::Frame(HWND window, HWND mdiClient)
    : hidden_(window ? WindowHandle() : CreateHiddenFrame()),
      window_(window ? window : hidden_.get()),
      mdiClient_(window ? mdiClient : GetDlgItem(window_, kMdiClientId)),
      menu_(LoadFrameMenu(ThisModule(), IDR_FRAME_MENU)) {
  SetMenu(window_, menu_.get());
  ShowMenu(nullptr);
  ShowWorkspaceName("");
}

void Frame::End() {
  SetMenu(window_, nullptr);
  hidden_.reset();
}

void Frame::ShowMenu(HMENU menu) {
  if (!menu) menu = menu_.get();
  SendMessageA(mdiClient_, WM_MDISETMENU, reinterpret_cast<WPARAM>(menu),
               reinterpret_cast<LPARAM>(WindowListOf(menu)));
  DrawMenuBar(window_);
}

void Frame::ShowWorkspaceName(std::string_view name) {
  SetWindowTextA(window_, std::string(name).append(name.empty() ? "" : " - ").append(kProductName).c_str());
}

KW_HOST_EXPORT HWND CreateMdiClient(HWND frame) {
  CLIENTCREATESTRUCT client{nullptr, kFirstWindowMenuId};
  return CreateWindowA("MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0,
                       0, 0, frame, reinterpret_cast<HMENU>(kMdiClientId), ThisModule(), &client);
}

KW_HOST_EXPORT LRESULT CALLBACK DefaultFrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const bool isHandled = sys_GetEnvironment() && Guarded(true, [&] {
                           return OnMessage(Session::Current().frame(), message, wParam, lParam);
                         });
  return isHandled ? 0 : DefFrameProcA(window, GetDlgItem(window, kMdiClientId), message, wParam, lParam);
}

KW_HOST_EXPORT bool TranslateFrameMessage(MSG& message) {
  const Frame& frame = Session::Current().frame();
  const HWND root = GetAncestor(message.hwnd, GA_ROOT);
  if (frame.modelessDialogs.contains(root)) return IsDialogMessageA(root, &message);
  if (root != frame.window() || message.message < WM_KEYFIRST || message.message > WM_KEYLAST) return false;

  const Document* active = Document::Active();
  const bool isForDocument = active && IsChild(active->hwnd(), message.hwnd) && !IsEditControl(message.hwnd);
  // With one document, the next document is that one again: Ctrl+Tab would only restore it from maximized.
  const HWND first = GetWindow(frame.mdiClient(), GW_CHILD);
  const bool severalDocuments = first && GetWindow(first, GW_HWNDNEXT);
  return (severalDocuments && TranslateMDISysAccel(frame.mdiClient(), &message)) ||
         (isForDocument && TranslateAcceleratorA(root, active->accelerators(), &message)) ||
         TranslateAcceleratorA(root, LoadAcceleratorsA(ThisModule(), MAKEINTRESOURCEA(IDR_FRAME_KEYS)),
                               &message);
}

KW_SIBLING_EXPORT void WINAPI sys_PostHostMessage(IUB_Environment* environment, UINT message, WPARAM wParam) {
  PostMessageA(environment->frameWindow, message, wParam, 0);
  for (HWND child = GetFirstChild(environment->mdiClient); child; child = GetNextSibling(child))
    PostMessageA(child, message, wParam, 0);
}

KW_SIBLING_EXPORT void WINAPI sys_Ord754(IUB_Environment*, HWND painter) {
  Session::Current().observer().OnCommandEnded(painter);
}

KW_SIBLING_EXPORT void WINAPI sys_Ord830(IUB_Environment*, HWND dialog) {
  Guarded([&] { Session::Current().frame().modelessDialogs.insert(dialog); });
}

KW_SIBLING_EXPORT void WINAPI sys_Ord831(IUB_Environment*, HWND dialog) {
  Session::Current().frame().modelessDialogs.erase(dialog);
}

}  // namespace host
