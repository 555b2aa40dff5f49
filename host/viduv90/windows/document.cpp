#include "host/viduv90/windows/document.h"

#include <windowsx.h>

#include "host/viduv90/session.h"

namespace host {
namespace {

Frame& TheFrame() { return Session::Current().frame(); }

HWND ActiveChild(BOOL* maximized = nullptr) {
  return reinterpret_cast<HWND>(
      SendMessageA(TheFrame().mdiClient(), WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(maximized)));
}

}  // namespace

Document* Document::Active() { return Of<Document>(ActiveChild()); }

std::vector<std::shared_ptr<Document>> Document::All() {
  std::vector<std::shared_ptr<Document>> documents;
  for (HWND child = GetFirstChild(TheFrame().mdiClient()); child; child = GetNextSibling(child))
    if (Document* document = Of<Document>(child))
      documents.emplace_back(document->shared_from_this(), document);
  return documents;
}

void Document::Activate() {
  if (IsIconic(hwnd())) FORWARD_WM_MDIRESTORE(TheFrame().mdiClient(), hwnd(), SendMessageA);
  SendMessageA(TheFrame().mdiClient(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hwnd()), 0);
}

void Document::Destroy() {
  if (hwnd()) FORWARD_WM_MDIDESTROY(TheFrame().mdiClient(), hwnd(), SendMessageA);
}

void Document::CreateFrame(const std::string& title, MenuHandle menu, HICON icon) {
  menu_ = std::move(menu);
  BOOL maximized = FALSE;
  if (!ActiveChild(&maximized)) maximized = TRUE;
  Create("KWDocument90", TheFrame().mdiClient(),
         WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, WS_EX_MDICHILD, title);
  SendMessageA(hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  if (maximized) FORWARD_WM_MDIMAXIMIZE(TheFrame().mdiClient(), hwnd(), SendMessageA);
}

void Document::ShowContent() {
  Place(content(), ClientArea(hwnd()));
  if (GetFocus() == hwnd()) SetFocus(content());
}

LRESULT Document::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MDIACTIVATE) ShowMenu(reinterpret_cast<HWND>(lParam) == hwnd());
  if (message == WM_DESTROY) ShowMenu(false);
  if (message == WM_SIZE && wParam != SIZE_MINIMIZED) Place(content(), ClientArea(hwnd()));
  const LRESULT result = DefMDIChildProcA(hwnd(), message, wParam, lParam);
  if (message == WM_SETFOCUS && content()) SetFocus(content());
  return result;
}

void Document::ShowMenu(bool active) {
  if (active == (GetMenu(TheFrame().window()) == menu())) return;
  TheFrame().ShowMenu(active ? menu() : nullptr);
  PostMessageA(TheFrame().window(), WM_INITMENU, 0, 0);
}

KW_HOST_EXPORT void CloseDocuments() {
  // The one in front comes last, so that its layout is the one that stays.
  const auto documents = Document::All();
  for (auto document = documents.rbegin(); document != documents.rend(); ++document)
    SendMessageA((*document)->hwnd(), WM_CLOSE, 0, 0);
}

}  // namespace host
