/*
 * Shows the class browser's document in a modal dialog and lets the user copy, export or print it.
 * `ShowBrowseDocument` passes a `BrowsePrintState` in, and `KL_BrowsePrintProc` keeps its address
 * with the dialog and gives it to the handlers that need it. `OnInitDialog` builds the RTF, loads
 * the control's library and then creates the control, which holds the text from there on: copying
 * and exporting read it back by messages. The library has to stay loaded until the control's
 * window is gone.
 */
#include "browsers/browse_print.h"

#include <algorithm>

#include "base/files.h"
#include "base/handles.h"
#include "base/messages.h"
#include "base/module.h"
#include "base/paths.h"
#include "base/result.h"
#include "base/scope_guards.h"
#include "base/string_table.h"
#include "browsers/browse_document.h"
#include "platform/rich_text_control.h"
#include "platform/vm_dialogs.h"
#include "resources/browsers/browser_ids.h"

namespace {

constexpr char kMissingControlCaption[] = "BUILD DEBUG ERROR";
constexpr UINT kDocumentHelpTopic = 273;
constexpr int kMargin = 6;
constexpr int kButtonGap = 6;
constexpr int kGripOffset = 16;
// Counts the terminator, so a chosen path can have at most 150 characters.
constexpr std::size_t kFileNameLength = 151;
/// The system's bitmap of a size grip, OBM_BTSIZE.
constexpr UINT kSizeGripBitmap = 32761;

/// The control's library beside this module's file. The current directory is never searched: a file of that
/// name there would run as the control.
HMODULE LoadRichTextLibrary() {
  std::string path(MAX_PATH, '\0');
  path.resize(GetModuleFileNameA(ModuleInstance(), path.data(), MAX_PATH));
  const std::string library = JoinPath(FolderOf(path), kRichTextLibrary);
  // With this flag the search for the library's own DLLs starts in the library's folder instead of
  // the program's.
  return LoadLibraryExA(library.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

HWND CreateRichText(HWND dialog, const std::string& document) {
  // The control gets this record's address as its creation parameter. The record lives only until
  // this function returns, and the string behind `rtfText` only until `OnInitDialog` does.
  RtcCreateRecord record{.frameColor = 0x00C0C0C0,
                         .isReadOnly = 1,
                         .wrapsWords = 1,
                         .pageColor = 0x00FFFFFF,
                         .showsPage = 1,
                         .rtfText = document.c_str(),
                         .zoomPerMille = 1000,
                         .pageWidth = 1250,
                         .pageHeight = 1500,
                         .leftMargin = 750,
                         .topMargin = 750};
  // Created with no size; `OnSize` gives it its place once `PlaceDialog` has sized the dialog.
  return CreateWindowExA(0, kRichTextClass, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER, 0,
                         0, 0, 0, dialog, nullptr, ModuleInstance(), &record);
}

// Gives the outer size in pixels, borders included, or 0 by 0 when the window does not exist.
SIZE SizeOf(HWND window) {
  RECT bounds{};
  GetWindowRect(window, &bounds);
  return {bounds.right - bounds.left, bounds.bottom - bounds.top};
}

/// Half the screen, at least as wide as the buttons need, centred, with a quarter of the free height above
/// it.
void PlaceDialog(HWND dialog, BrowsePrintState& state) {
  const SIZE button = SizeOf(GetDlgItem(dialog, IDC_DOCUMENT_PRINT));
  // Set before `SetWindowPos`, because resizing asks for the minimum through WM_GETMINMAXINFO.
  // Five buttons with the gaps of `OnSize` take 5 * cx + 48 pixels, which leaves 18 for the
  // window's borders. A button of 75 by 23 gives a minimum of 441 by 156.
  state.minimumTrack = {5 * button.cx + 66, 6 * (button.cy + 3)};
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
  const int width = std::max<int>(screenWidth / 2, state.minimumTrack.cx), height = screenHeight / 2;
  if (!state.isNewShell) ShowWindow(GetDlgItem(dialog, IDC_DOCUMENT_SIZE_GRIP), SW_HIDE);
  // On a screen of 1920 by 1080 this is 960 by 540 at (480, 135). It also ends the hiding that
  // `OnInitDialog` began.
  SetWindowPos(dialog, nullptr, (screenWidth - width) / 2, (screenHeight - height) / 4, width, height,
               SWP_NOZORDER | SWP_SHOWWINDOW);
  RECT client{};
  GetClientRect(dialog, &client);
  // Lays the controls out even if the call above left the size unchanged and so caused no WM_SIZE.
  SendMessageA(dialog, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
}

void OnSize(HWND dialog, const BrowsePrintState& state) {
  RECT client{};
  GetClientRect(dialog, &client);
  const SIZE button = SizeOf(GetDlgItem(dialog, IDC_DOCUMENT_PRINT));
  const int y = client.bottom - button.cy - kMargin;
  // Help, Close and Print are placed from the right edge, Export and Copy from the left. With a
  // client width of 600 and buttons 75 wide, Help stands at 507, Close at 426, Print at 345,
  // Export at 12 and Copy at 93.
  const int help = client.right - button.cx - 3 * kMargin;
  const int step = button.cx + kButtonGap;
  const std::pair<int, int> places[] = {{IDC_DOCUMENT_HELP, help},
                                        {IDC_DOCUMENT_CLOSE, help - step},
                                        {IDC_DOCUMENT_PRINT, help - 2 * step},
                                        {IDC_DOCUMENT_EXPORT, 2 * kMargin},
                                        {IDC_DOCUMENT_COPY, 3 * kMargin + button.cx}};
  for (const auto& [id, x] : places)
    SetWindowPos(GetDlgItem(dialog, id), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  SetWindowPos(GetDlgItem(dialog, IDC_DOCUMENT_SIZE_GRIP), nullptr, client.right - kGripOffset,
               client.bottom - kGripOffset, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  // A WM_SIZE can arrive before the control is created. The height leaves one margin above the
  // control, one between it and the buttons and one below them.
  if (state.richText)
    SetWindowPos(state.richText, nullptr, kMargin, kMargin, client.right - 2 * kMargin,
                 client.bottom - 3 * kMargin - button.cy, SWP_NOZORDER);
  for (const auto& [id, x] : places) InvalidateRect(GetDlgItem(dialog, id), nullptr, TRUE);
}

void DrawGrip(const DRAWITEMSTRUCT& item) {
  const GdiObject<HBITMAP> grip(LoadBitmapA(nullptr, MAKEINTRESOURCEA(kSizeGripBitmap)));
  BITMAP size{};
  if (!grip || !GetObjectA(grip.get(), sizeof size, &size)) return;
  // Declared after `grip`, so the DC is deleted first. The old bitmap is selected back at the end
  // because a bitmap cannot be deleted while a DC holds it.
  const UniqueHandle<HDC, DeleteDC> memory(CreateCompatibleDC(item.hDC));
  const HGDIOBJ old = SelectObject(memory.get(), grip.get());
  BitBlt(item.hDC, item.rcItem.left, item.rcItem.top, size.bmWidth, size.bmHeight, memory.get(), 0, 0,
         SRCCOPY);
  SelectObject(memory.get(), old);
}

/// The RTF of the selection, or of the whole document when nothing is selected, in a block for the clipboard.
HGLOBAL CopyRtf(HWND control) {
  bool isSelection = true;
  auto length = static_cast<std::size_t>(SendMessageA(control, RTC_GETSELECTIONRTFLENGTH, 0, 0));
  if (length == 0) {
    isSelection = false;
    length = static_cast<std::size_t>(SendMessageA(control, RTC_GETRTFLENGTH, 0, 0));
  }
  if (length == 0) return nullptr;
  // The clipboard takes only movable memory. The caller owns the block until SetClipboardData
  // accepts it.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, length);
  auto* text = block ? static_cast<char*>(GlobalLock(block)) : nullptr;
  if (!text) {
    if (block) GlobalFree(block);
    return nullptr;
  }
  *text = '\0';
  if (isSelection)
    SendMessageA(control, RTC_GETSELECTIONRTF, 0, reinterpret_cast<LPARAM>(&text));
  else
    SendMessageA(control, RTC_GETRTF, 0, reinterpret_cast<LPARAM>(text));
  GlobalUnlock(block);
  return block;
}

void OnCopy(HWND dialog, const BrowsePrintState& state) {
  // Checked before the clipboard is opened, so that an empty document does not wipe out what the
  // user copied earlier.
  if (SendMessageA(state.richText, RTC_GETSELECTIONRTFLENGTH, 0, 0) == 0 &&
      SendMessageA(state.richText, RTC_GETRTFLENGTH, 0, 0) == 0) {
    ShowMessage(state.environment, dialog, LoadText(IDS_RICH_TEXT_FORMAT), MB_OK, IDS_DOCUMENT_CANNOT_COPY);
    return;
  }
  // Registering a name that is already known returns the existing format, which is how programs
  // using the same name share the data.
  const UINT format = RegisterClipboardFormatA(LoadText(IDS_RICH_TEXT_FORMAT).c_str());
  if (!OpenClipboard(dialog)) return;
  const ScopeExit close([] { CloseClipboard(); });
  EmptyClipboard();
  const HGLOBAL block = CopyRtf(state.richText);
  // After a successful call the system owns the block and it must not be freed here; after a
  // failed one it is still ours.
  if (block && !SetClipboardData(format, block)) GlobalFree(block);
}

std::string DocumentRtf(HWND control) {
  std::string text(static_cast<std::size_t>(SendMessageA(control, RTC_GETRTFLENGTH, 0, 0)), '\0');
  if (text.empty()) return text;
  SendMessageA(control, RTC_GETRTF, 0, reinterpret_cast<LPARAM>(text.data()));
  // Cuts the string at the first terminator, so unused room at the end of the buffer does not get
  // into the exported file.
  text.resize(std::char_traits<char>::length(text.c_str()));
  return text;
}

void OnExport(HWND dialog, const BrowsePrintState& state) {
  std::string file = LoadText(IDS_DOCUMENT_FILE_NAME);
  // The dialog reads the suggested name from this buffer and writes the chosen path into it, so it
  // is widened to full size first and cut back to the path's length afterwards.
  file.resize(kFileNameLength, '\0');
  const std::string title = LoadText(IDS_DOCUMENT_EXPORT_TITLE);
  std::string filter = LoadText(IDS_DOCUMENT_FILTER) + ",*.rtf,";
  // The dialog wants label and pattern each ended by a null, and one more null after the last
  // pair. A label L becomes "L,*.rtf," and then L, null, *.rtf, null; the terminator of `c_str()`
  // supplies the last one.
  std::ranges::replace(filter, ',', '\0');
  const std::string extension = LoadText(IDS_DOCUMENT_EXTENSION);
  OPENFILENAMEA request{.lStructSize = sizeof request,
                        .hwndOwner = dialog,
                        .lpstrFilter = filter.c_str(),
                        .nFilterIndex = 1,
                        .lpstrFile = file.data(),
                        .nMaxFile = static_cast<DWORD>(file.size()),
                        .lpstrTitle = title.c_str(),
                        .Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
                        .lpstrDefExt = extension.c_str()};
  if (!vm_GetSaveFileName(&request)) return;
  file.resize(std::char_traits<char>::length(file.c_str()));

  std::optional<UINT> failure;
  {
    // The inner block ends the wait cursor and the file replacement before a message box can
    // appear.
    const WaitCursor wait;
    const std::string document = DocumentRtf(state.richText);
    // The result of `Commit` alone decides whether the writing counts as failed; nothing is
    // checked after `Write` itself.
    FileReplacement replacement(file);
    if (replacement.error())
      failure = IDS_DOCUMENT_CANNOT_OPEN;
    else if (replacement.Write(document); !replacement.Commit())
      failure = IDS_DOCUMENT_CANNOT_WRITE;
  }
  if (failure) ShowMessage(state.environment, dialog, title, MB_OK | MB_ICONEXCLAMATION, *failure);
}

void OnInitDialog(HWND dialog, BrowsePrintState& state) {
  // Stays hidden until `PlaceDialog` shows it at its final size. When the control's library is
  // missing, only the message box appears.
  ShowWindow(dialog, SW_HIDE);
  // Has to come before the steps below, since messages they cause find the state through the
  // dialog's data.
  vm_DlgSetData(dialog, &state);
  const std::string document = BrowseDoc_Build(state.tabs, state.twoPaneTree);
  state.richTextLibrary = LoadRichTextLibrary();
  if (!state.richTextLibrary) {
    MessageBoxA(dialog, LoadText(IDS_DOCUMENT_NO_CONTROL).c_str(), kMissingControlCaption, MB_OK);
    EndDialog(dialog, 0);
    return;
  }
  state.richText = CreateRichText(dialog, document);
  PlaceDialog(dialog, state);
}

void OnCommand(HWND dialog, BrowsePrintState& state, UINT id) {
  switch (id) {
    case IDCANCEL:  // Esc
    case IDC_DOCUMENT_CLOSE: EndDialog(dialog, 0); return;
    case IDC_DOCUMENT_PRINT: SendMessageA(state.richText, RTC_PRINT, 0, 0); return;
    case IDC_DOCUMENT_HELP: sys_ShowHelpTopic(state.environment, kDocumentHelpTopic); return;
    case IDC_DOCUMENT_COPY: OnCopy(dialog, state); return;
    case IDC_DOCUMENT_EXPORT: OnExport(dialog, state); return;
  }
}

}  // namespace

// Returns when the dialog has ended, so `state` may be a local of the caller. `richText` should be
// null on entry, because `OnSize` takes any other value for a live control.
INT_PTR ShowBrowseDocument(HWND browser, BrowsePrintState& state) {
  return vm_DialogBoxParam(ModuleInstance(), IDD_BROWSER_DOCUMENT, browser, KL_BrowsePrintProc,
                           reinterpret_cast<LPARAM>(&state));
}

INT_PTR CALLBACK KL_BrowsePrintProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return Guarded(FALSE, [&]() -> INT_PTR {
    // WM_INITDIALOG brings the state in its parameter; for later messages it comes from the
    // dialog's data. Messages sent before WM_INITDIALOG find none and are left to the system.
    auto* state = message == WM_INITDIALOG ? reinterpret_cast<BrowsePrintState*>(lParam)
                                           : static_cast<BrowsePrintState*>(vm_DlgGetData(dialog));
    if (message != WM_GETMINMAXINFO || state) vm_DlgMessageHook(dialog, message);
    if (!state) return FALSE;
    switch (message) {
      case WM_INITDIALOG: OnInitDialog(dialog, *state); return FALSE;
      case WM_SIZE: OnSize(dialog, *state); return FALSE;
      case WM_GETMINMAXINFO:
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {state->minimumTrack.cx,
                                                                 state->minimumTrack.cy};
        return FALSE;
      // The item's id is not looked at: whatever owner-drawn control the dialog has is painted as
      // the grip.
      case WM_DRAWITEM: DrawGrip(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
      case WM_CLOSE: EndDialog(dialog, 0); return FALSE;
      case WM_NCDESTROY:
        // Child windows are already destroyed when WM_NCDESTROY arrives, though not yet at
        // WM_DESTROY. Freeing the library earlier would unload the control's window procedure
        // while its window still exists.
        if (state->richTextLibrary) FreeLibrary(std::exchange(state->richTextLibrary, nullptr));
        state->richText = nullptr;
        return FALSE;
      case WM_COMMAND:
        // BN_CLICKED is 0, so this test also lets through the IDCANCEL that Esc produces.
        if (HIWORD(wParam) == BN_CLICKED) OnCommand(dialog, *state, LOWORD(wParam));
        return FALSE;
      default: return FALSE;
    }
  });
}
