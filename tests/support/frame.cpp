/*
 * Plays the user's part on the environment's frame window: commands, keys, drags and drops.
 * `DropData`, `DropFiles` and `OfferFiles` call the registered drop target directly, without a
 * pointer; `QueueDrop` posts mouse messages, and `DragWithMouse` moves the real mouse. Points are
 * in screen coordinates.
 */
#include "tests/support/frame.h"

#include <shlobj.h>
#include <windowsx.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "api/events.h"
#include "base/controls.h"
#include "base/counted_object.h"
#include "platform/system_services.h"
#include "tests/support/sandbox.h"
#include "tests/support/waiting.h"

namespace support {
namespace {

constexpr DWORD kMouseButtons = MK_LBUTTON | MK_RBUTTON;
constexpr DWORD kAllowedEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;

HWND FrameWindow() { return sys_GetEnvironment()->frameWindow; }

/// Files, as the shell drags them.
class FileList final : public CountedObject<IDataObject> {
 public:
  explicit FileList(const std::vector<std::string>& files) {
    // `pFiles` is the offset of the names, which start right behind the header. `fWide` stays
    // zero, which marks them as ANSI.
    const DROPFILES header{.pFiles = sizeof header};
    bytes_.assign(reinterpret_cast<const char*>(&header), sizeof header);
    for (const std::string& file : files) bytes_.append(TestPath(file)) += '\0';
    // Ends the list: files a and b give the header, then a, null, b, null, null.
    bytes_ += '\0';
  }

  HRESULT WINAPI QueryGetData(FORMATETC* format) override {
    return format->cfFormat == CF_HDROP ? S_OK : DV_E_FORMATETC;
  }

  // Each call allocates a new block. With no `pUnkForRelease` set, the receiver owns it and frees
  // it.
  HRESULT WINAPI GetData(FORMATETC* format, STGMEDIUM* medium) override {
    if (FAILED(QueryGetData(format))) return DV_E_FORMATETC;
    *medium = {.tymed = TYMED_HGLOBAL, .hGlobal = GlobalAlloc(GMEM_MOVEABLE, bytes_.size())};
    bytes_.copy(static_cast<char*>(GlobalLock(medium->hGlobal)), bytes_.size());
    GlobalUnlock(medium->hGlobal);
    return S_OK;
  }

  HRESULT WINAPI GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT WINAPI GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
  HRESULT WINAPI SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT WINAPI EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
  HRESULT WINAPI DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
  HRESULT WINAPI DUnadvise(DWORD) override { return E_NOTIMPL; }
  HRESULT WINAPI EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }

 private:
  std::string bytes_;
};

/// What was registered for the window or the nearest of its parents.
IDropTarget& OleTargetOf(HWND window) {
  // OLE keeps a registered target in this window property. The pointer is used as it is, so the
  // window must belong to this process.
  for (; window; window = GetParent(window))
    if (void* target = GetPropA(window, "OleDropTargetInterface")) return *static_cast<IDropTarget*>(target);
  throw std::runtime_error("The window takes no drops");
}

void SetKeyDown(UINT key, bool down) {
  // Starts from the present state so that only this key changes; the high bit means down. This is
  // the thread's own table, which `GetKeyState` reads and `GetAsyncKeyState` does not.
  std::array<BYTE, 256> keys{};
  GetKeyboardState(keys.data());
  keys[key] = down ? 0x80 : 0;
  SetKeyboardState(keys.data());
}

}  // namespace

void GiveCommand(UINT id) {
  SendMessageA(FrameWindow(), WM_COMMAND, id, 0);
  PumpMessages();
}

HMENU FrameMenu() {
  const HMENU menu = GetMenu(FrameWindow());
  // Windows sends this before it opens a menu, which is when a frame brings its items up to date.
  SendMessageA(FrameWindow(), WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
  return menu;
}

// For an id that the menu lacks, `GetMenuState` gives all bits set, so a missing command counts as
// disabled.
bool IsCommandEnabled(UINT id) { return !(GetMenuState(FrameMenu(), id, MF_BYCOMMAND) & MF_GRAYED); }

void PressKey(HWND window, UINT key, UINT modifier) {
  SetKeyDown(modifier, true);
  PostMessageA(window, WM_KEYDOWN, key, 1);
  // The frame gets each message first, and one that it takes as a shortcut is not dispatched. The
  // modifier stays down until the queue is empty, since shortcuts are matched against the key
  // state.
  for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);) {
    if (host::TranslateFrameMessage(message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  SetKeyDown(modifier, false);
}

std::vector<ShownSource> ShownSources() {
  std::vector<ShownSource> sources;
  // Children come in z-order, topmost first. A window that does not answer, or leaves the library
  // path empty, is left out.
  for (HWND child = GetFirstChild(sys_GetEnvironment()->mdiClient); child; child = GetNextSibling(child)) {
    PainterOpenRequest shown{};
    if (SendPointer(child, kMessageGetShownObject, 0, &shown) && *shown.libraryPath)
      sources.push_back(
          {shown.entryName, shown.libraryPath, shown.mode, WindowText(GetFirstChild(child)), child});
  }
  return sources;
}

// Posted, not sent, so that a drag loop started afterwards finds the move and the release waiting.
// Right button with Ctrl gives a move with both flags, then `WM_RBUTTONUP` with Ctrl alone.
void QueueDrop(POINT point, WPARAM keys) {
  ScreenToClient(FrameWindow(), &point);
  const LPARAM place = MAKELPARAM(point.x, point.y);
  PostMessageA(FrameWindow(), WM_MOUSEMOVE, keys, place);
  PostMessageA(FrameWindow(), keys & MK_RBUTTON ? WM_RBUTTONUP : WM_LBUTTONUP, keys & ~kMouseButtons, place);
}

void DragWithMouse(POINT from, POINT to) {
  const HWND frame = FrameWindow();
  // Real input goes to whatever window lies under the pointer, so the frame must be in front.
  ShowWindow(frame, SW_SHOWNORMAL);
  SetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetForegroundWindow(frame);
  PumpMessages();

  // Absolute input runs from 0 to 65535 across the screen: at a width of 1920, x = 960 becomes 960
  // * 65535 / 1919 = 32784.
  const auto at = [](POINT point, DWORD flags = 0) {
    const int width = GetSystemMetrics(SM_CXSCREEN) - 1;
    const int height = GetSystemMetrics(SM_CYSCREEN) - 1;
    return INPUT{.type = INPUT_MOUSE,
                 .mi = {.dx = point.x * 65535 / width,
                        .dy = point.y * 65535 / height,
                        .dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | flags}};
  };
  std::vector<INPUT> steps{at(from), at(from, MOUSEEVENTF_LEFTDOWN)};
  // A drag starts only after the pointer has left a small rectangle around the press. With
  // `SM_CXDRAG` at 4 the reach is 6, taken in moves to 1, 3, 4 and 6 pixels.
  const int reach = GetSystemMetrics(SM_CXDRAG) + 2;
  for (int step = 1; step <= 4; ++step)
    steps.push_back(at({from.x + (to.x > from.x ? 1 : -1) * reach * step / 4, from.y + step}));
  steps.push_back(at({(from.x + to.x) / 2, (from.y + to.y) / 2}));
  steps.push_back(at(to));
  steps.push_back(at(to, MOUSEEVENTF_LEFTUP));

  // The drag runs its own loop inside a message of this thread, so the hand moves on another one.
  std::atomic<bool> released = false;
  std::thread hand([&] {
    for (INPUT& step : steps) {
      SendInput(1, &step, sizeof step);
      Sleep(40);
    }
    released = true;
  });
  const bool done = WaitUntil([&] { return released.load(); });
  // Joined before the throw below, as destroying a running `std::thread` ends the program.
  hand.join();
  PumpMessages();
  if (!done) throw std::runtime_error("The mouse did not come back");
}

DWORD DropData(HWND window, IDataObject* data, POINT point, DWORD keys) {
  IDropTarget& target = OleTargetOf(window);
  DWORD effect = kAllowedEffects;
  target.DragEnter(data, keys, {point.x, point.y}, &effect);
  // The target has overwritten the effect with its answer to `DragEnter`, so the allowed effects
  // are offered afresh.
  effect = kAllowedEffects;
  // The buttons are cleared because a drop happens on their release.
  target.Drop(data, keys & ~kMouseButtons, {point.x, point.y}, &effect);
  return effect;
}

DWORD DropFiles(HWND window, const std::vector<std::string>& files, POINT point, DWORD keys) {
  return DropData(window, Make<FileList>(files).get(), point, keys);
}

DWORD OfferFiles(HWND window, const std::vector<std::string>& files, POINT point, DWORD keys) {
  IDropTarget& target = OleTargetOf(window);
  DWORD effect = kAllowedEffects;
  target.DragEnter(Make<FileList>(files).get(), keys, {point.x, point.y}, &effect);
  // Ends the offer without a drop; the result is what `DragEnter` answered.
  target.DragLeave();
  return effect;
}

}  // namespace support
