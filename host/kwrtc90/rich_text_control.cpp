// The rich-text control "KWRTC80": the system's rich edit control in a window that keeps the document it
// was given, reads it back as RTF and prints it on the environment's printer.

#include <richedit.h>

#include <memory>
#include <string>

#include "base/text.h"
#include "platform/rich_text_control.h"
#include "platform/vm_printing.h"

namespace {

// DllMain sets this before it registers the class, so it is ready when the first control creates
// its edit window.
HINSTANCE thisModule = nullptr;
HMODULE richEditLibrary = nullptr;

// The document stays as it was given and answers RTC_GETRTF. The selection and the printed text
// come from the edit control instead.
class RichTextControl {
 public:
  // Without a record the control starts empty and editable. The edit window has no size until the
  // first WM_SIZE.
  RichTextControl(HWND window, const RtcCreateRecord* record)
      : document_(record && record->rtfText ? record->rtfText : ""),
        edit_(CreateWindowExA(0, RICHEDIT_CLASSA, "",
                              WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                                  ES_NOHIDESEL | (record && record->isReadOnly ? ES_READONLY : 0),
                              0, 0, 0, 0, window, nullptr, thisModule, nullptr)) {
    // The edit control recognizes RTF by its opening characters, so this one message loads both
    // RTF and plain text.
    SETTEXTEX how{.flags = ST_DEFAULT, .codepage = CP_ACP};
    SendMessageA(edit_, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&how),
                 reinterpret_cast<LPARAM>(document_.c_str()));
  }

  LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_SIZE: MoveWindow(edit_, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE); return 0;
      case WM_SETFOCUS: SetFocus(edit_); return 0;
      case RTC_PRINT: Print(window); return TRUE;
      // The length includes the terminating zero, but the copy reports the characters without it:
      // for "abc" this gives 4 and RTC_GETRTF gives 3.
      case RTC_GETRTFLENGTH: return static_cast<LRESULT>(document_.size() + 1);
      case RTC_GETRTF: return CopyOut(document_, reinterpret_cast<char*>(lParam));
      case RTC_GETSELECTIONRTFLENGTH: {
        const std::string selection = SelectionRtf();
        return selection.empty() ? 0 : static_cast<LRESULT>(selection.size() + 1);
      }
      // Here lParam points to a variable that holds the buffer's address, whereas for RTC_GETRTF
      // it is the buffer itself.
      case RTC_GETSELECTIONRTF:
        return lParam ? CopyOut(SelectionRtf(), *reinterpret_cast<char**>(lParam)) : 0;
      default: return DefWindowProcA(window, message, wParam, lParam);
    }
  }

 private:
  // The buffer must have room for the text and its zero, which is the size that the length
  // messages report. A null buffer gets nothing.
  static LRESULT CopyOut(const std::string& text, char* buffer) {
    if (!buffer) return 0;
    std::copy(text.begin(), text.end(), buffer)[0] = '\0';
    return static_cast<LRESULT>(text.size());
  }

  // The edit control delivers the RTF in pieces, so each one is appended. Returning 0 asks for the
  // next, and the count says that this one was taken whole.
  static DWORD CALLBACK Collect(DWORD_PTR cookie, BYTE* bytes, LONG count, LONG* taken) {
    reinterpret_cast<std::string*>(cookie)->append(reinterpret_cast<const char*>(bytes), count);
    *taken = count;
    return 0;
  }

  /// Empty when nothing is selected.
  std::string SelectionRtf() const {
    CHARRANGE range{};
    SendMessageA(edit_, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    std::string rtf;
    if (range.cpMin == range.cpMax) return rtf;
    EDITSTREAM stream{.dwCookie = reinterpret_cast<DWORD_PTR>(&rtf), .pfnCallback = Collect};
    SendMessageA(edit_, EM_STREAMOUT, SF_RTF | SFF_SELECTION, reinterpret_cast<LPARAM>(&stream));
    return rtf;
  }

  /// The text that the document shows, one printed line for each of its lines.
  void Print(HWND window) const {
    std::string text(GetWindowTextLengthA(edit_) + 1, '\0');
    // Cuts the buffer to what was really copied, which also removes the place for the terminating
    // zero.
    text.resize(GetWindowTextA(edit_, text.data(), static_cast<int>(text.size())));
    PrintJob* job = vm_PrintOpen(window, 0, nullptr);
    if (!job) return;
    // Lines end in CR LF, so after the split at CR each later piece begins with the LF, which is
    // removed below. "a\r\n\r\nb" gives "a", "" and "b"; keeping empty fields preserves blank
    // lines on paper.
    for (const std::string_view line : Split(text, '\r', EmptyFields::Keep)) {
      const std::string_view shown = line.starts_with('\n') ? line.substr(1) : line;
      vm_PrintLine(job, (std::string(shown) + "\r\n").c_str());
    }
    vm_PrintClose(job);
  }

  const std::string document_;
  const HWND edit_;
};

LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* control = reinterpret_cast<RichTextControl*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (message == WM_CREATE) {
    const auto* record =
        static_cast<const RtcCreateRecord*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    // Until the pointer is stored below, messages that arrive during the construction find no
    // control and get the default handling.
    control = new RichTextControl(window, record);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(control));
    return 0;
  }
  if (message == WM_NCDESTROY) {
    delete control;
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
  }
  return control ? control->OnMessage(window, message, wParam, lParam)
                 : DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*) {
  if (reason == DLL_PROCESS_ATTACH) {
    thisModule = instance;
    // Loading this library registers the rich edit class, so it must stay loaded while there are
    // controls. If it is missing, DllMain returns FALSE and the module does not load.
    richEditLibrary = LoadLibraryA("riched20.dll");
    const WNDCLASSA controlClass{.style = CS_GLOBALCLASS,
                                 .lpfnWndProc = ControlProc,
                                 .hInstance = instance,
                                 .hCursor = LoadCursor(nullptr, IDC_ARROW),
                                 .hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1),
                                 .lpszClassName = kRichTextClass};
    return richEditLibrary && RegisterClassA(&controlClass);
  }
  if (reason == DLL_PROCESS_DETACH) {
    UnregisterClassA(kRichTextClass, instance);
    // Windows also sends the detach after a failed attach, when there may be no library to free.
    if (richEditLibrary) FreeLibrary(richEditLibrary);
  }
  return TRUE;
}
