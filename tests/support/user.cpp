#include "tests/support/user.h"

#include <commdlg.h>
#include <shlobj.h>

#include <cstring>
#include <deque>
#include <mutex>
#include <optional>

#include "base/paths.h"
#include "base/text.h"
#include "host/viduv90/resource_ids.h"
#include "tests/support/import_patch.h"
#include "tests/support/modal_run.h"
#include "tests/support/sandbox.h"
#include "tests/support/user_script.h"

namespace support {
namespace {

struct ExpectedMessage {
  std::string text;
  std::function<int()> answer;
};

struct Script {
  std::deque<ExpectedMessage> messages;
  std::optional<int> standingAnswer;
  std::deque<std::vector<std::string>> fileChoices;
  std::deque<std::string> folderChoices;
  std::deque<std::function<void(DialogDriver&)>> dialogs;
  std::deque<std::function<void(PopupMenu&)>> menus;

  std::vector<ShownMessage> shownMessages;
  ShownFileChooser lastFileChooser;
  std::vector<ShownFileChooser> fileChoosers;
  std::vector<std::string> problems;
};

Script script;
// Message boxes also come from source control's threads.
std::recursive_mutex messageLock;

template <class T>
T TakeFirst(std::deque<T>& queue) {
  T first = std::move(queue.front());
  queue.pop_front();
  return first;
}

void NoteProblem(std::string problem) {
  const std::lock_guard lock(messageLock);
  script.problems.push_back(std::move(problem));
}

int RefusingButton(UINT style) {
  switch (style & MB_TYPEMASK) {
    case MB_OK: return IDOK;
    case MB_YESNO: return IDNO;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    default: return IDCANCEL;
  }
}

int WINAPI OnMessageBox(HWND owner, const char* text, const char* caption, UINT style) {
  const std::lock_guard lock(messageLock);
  const ShownMessage& shown = script.shownMessages.emplace_back(
      ShownMessage{std::string(TextOf(text)), std::string(TextOf(caption)), style, owner});
  if (!script.messages.empty() && shown.text.find(script.messages.front().text) != kNotFound)
    return TakeFirst(script.messages).answer();
  if (script.standingAnswer) return *script.standingAnswer;
  NoteProblem("Unanswered message box: " + shown.text);
  return RefusingButton(style);
}

/// Runs a call that shows a modal window, with the next dialog script at its controls.
template <class Call>
auto RunModal(Call call) {
  const auto unexpected = [](DialogDriver& dialog) { NoteProblem("Unexpected dialog: " + dialog.Title()); };
  const bool isExpected = !script.dialogs.empty();
  ModalRun run(isExpected ? TakeFirst(script.dialogs) : unexpected);
  const auto result = call();
  if (isExpected && !run.scriptHasRun())
    NoteProblem("An expected dialog failed or ended before it was shown");
  if (!run.problem().empty()) NoteProblem(run.problem());
  return result;
}

decltype(&DialogBoxParamA) realDialogBoxParam;
decltype(&PropertySheetA) realPropertySheet;
decltype(&GetOpenFileNameA) realGetOpenFileName;
decltype(&GetSaveFileNameA) realGetSaveFileName;

INT_PTR WINAPI OnDialogBoxParam(HINSTANCE instance, const char* name, HWND owner, DLGPROC procedure,
                                LPARAM parameter) {
  return RunModal([&] { return realDialogBoxParam(instance, name, owner, procedure, parameter); });
}

INT_PTR WINAPI OnPropertySheet(const PROPSHEETHEADERA* sheet) {
  return RunModal([&] { return realPropertySheet(sheet); });
}

ShownFileChooser Describe(const OPENFILENAMEA& request) {
  std::string filter;
  for (const char* text = request.lpstrFilter; text && *text; text += std::strlen(text) + 1)
    filter.append(filter.empty() ? "" : "|").append(text);
  return {std::string(TextOf(request.lpstrTitle)), filter, request.lpstrFile,
          TextOf(request.lpstrInitialDir).empty() ? CurrentDirectory() : request.lpstrInitialDir,
          request.Flags};
}

/// Fills the request in as the real dialog does.
bool Choose(OPENFILENAMEA& request, const std::vector<std::string>& files) {
  std::string first = TestPath(files.front());
  if (request.lpstrDefExt && ExtensionOf(first).empty()) first = WithExtension(first, request.lpstrDefExt);
  const std::string folder(FolderOf(first));
  const bool several = files.size() > 1;

  std::string answer = several ? folder : first;
  if (several)
    for (const std::string& file : files)
      answer.append(1, request.Flags & OFN_EXPLORER ? '\0' : ' ').append(FileNameOf(file));
  if (request.Flags & OFN_ALLOWMULTISELECT) answer += '\0';
  if (answer.size() >= request.nMaxFile) return false;

  std::copy_n(answer.c_str(), answer.size() + 1, request.lpstrFile);
  request.nFileOffset = several ? folder.size() + 1 : first.size() - FileNameOf(first).size();
  request.nFileExtension = several ? 0 : first.size() - ExtensionOf(first).size();
  if (request.lpstrFileTitle)
    CopyText({request.lpstrFileTitle, request.nMaxFileTitle}, several ? "" : FileNameOf(first));
  if (!(request.Flags & OFN_NOCHANGEDIR)) SetCurrentDirectoryA(folder.c_str());
  return true;
}

template <auto& kRealChooser>
BOOL WINAPI OnFileChooser(OPENFILENAMEA* request) {
  script.lastFileChooser = Describe(*request);
  script.fileChoosers.push_back(script.lastFileChooser);
  if (!script.fileChoices.empty()) {
    const std::vector<std::string> files = TakeFirst(script.fileChoices);
    return !files.empty() && Choose(*request, files);
  }
  if (!script.dialogs.empty()) return RunModal([&] { return kRealChooser(request); });
  NoteProblem("Unexpected file chooser: " + script.lastFileChooser.title);
  return FALSE;
}

PIDLIST_ABSOLUTE WINAPI OnBrowseForFolder(BROWSEINFOA*) {
  if (script.folderChoices.empty()) NoteProblem("Unexpected folder chooser");
  const std::string folder = script.folderChoices.empty() ? "" : TakeFirst(script.folderChoices);
  return folder.empty() ? nullptr : ILCreateFromPathA(TestPath(folder).c_str());
}

BOOL WINAPI OnTrackPopupMenuEx(HMENU handle, UINT flags, int, int, HWND owner, TPMPARAMS*) {
  if (!(flags & TPM_NONOTIFY)) SendMessageA(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(handle), 0);
  PopupMenu menu(handle);
  try {
    if (script.menus.empty()) throw std::runtime_error("Unexpected popup menu");
    TakeFirst(script.menus)(menu);
  } catch (const std::exception& error) {
    NoteProblem(error.what());
  }
  if (flags & TPM_RETURNCMD) return menu.chosenId();
  if (menu.chosenId()) PostMessageA(owner, WM_COMMAND, menu.chosenId(), 0);
  return TRUE;
}

BOOL WINAPI OnTrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  return OnTrackPopupMenuEx(menu, flags, x, y, owner, nullptr);
}

}  // namespace

void ExpectMessage(const std::string& text, int button) {
  ExpectMessage(text, std::function<int()>([button] { return button; }));
}

void ExpectMessage(const std::string& text, std::function<int()> answer) {
  const std::lock_guard lock(messageLock);
  script.messages.push_back({text, std::move(answer)});
}

void AnswerEveryMessage(int button) {
  const std::lock_guard lock(messageLock);
  script.standingAnswer = button;
}

std::vector<ShownMessage> TakeMessages() {
  const std::lock_guard lock(messageLock);
  return std::exchange(script.shownMessages, {});
}

void ExpectFileChooser(const std::vector<std::string>& files) { script.fileChoices.push_back(files); }

void ExpectFolderChooser(const std::string& folder) { script.folderChoices.push_back(folder); }

ShownFileChooser LastFileChooser() { return script.lastFileChooser; }

std::vector<ShownFileChooser> TakeFileChoosers() { return std::exchange(script.fileChoosers, {}); }

void ExpectDialog(std::function<void(DialogDriver&)> steps) { script.dialogs.push_back(std::move(steps)); }

void ForgetExpectedDialogs() { script.dialogs.clear(); }

void ExpectTargetChooser(const std::vector<std::string>& offered, const std::string& chosen) {
  ExpectDialog([=](DialogDriver& dialog) {
    std::vector<std::string> names;
    for (const std::string& line : dialog.Lines(IDC_CHOOSER_TARGETS)) {
      names.push_back(line.substr(0, line.find(" (")));
      if (names.back() == chosen) dialog.Select(IDC_CHOOSER_TARGETS, line);
    }
    if (names != offered) NoteProblem("The target chooser offers other targets than expected");
    dialog.Click(chosen.empty() ? IDCANCEL : IDOK);
  });
}

void ExpectButtonBox(const std::string& text, const std::string& button) {
  ExpectDialog([=](DialogDriver& dialog) {
    if (dialog.Text(IDC_BOX_TEXT).find(text) == kNotFound)
      NoteProblem("Unexpected question: " + dialog.Text(IDC_BOX_TEXT));
    const HWND control = FindWindowExA(dialog.hwnd(), nullptr, WC_BUTTONA, button.c_str());
    if (!control) throw std::runtime_error("No such button: " + button);
    dialog.Click(GetDlgCtrlID(control));
  });
}

void ExpectMenu(std::function<void(PopupMenu&)> steps) { script.menus.push_back(std::move(steps)); }

void InterceptUserInterface() {
  for (const HMODULE module : {ModuleUnderTest(), GetModuleHandleA("VIZI90.dll"),
                               GetModuleHandleA("VIDUV90.dll"), GetModuleHandleA("KWDEV90.dll")}) {
    PatchImport(module, "MessageBoxA", reinterpret_cast<void*>(OnMessageBox));
    PatchImport(module, "TrackPopupMenu", reinterpret_cast<void*>(OnTrackPopupMenu));
    PatchImport(module, "TrackPopupMenuEx", reinterpret_cast<void*>(OnTrackPopupMenuEx));
    PatchImport(module, "SHBrowseForFolderA", reinterpret_cast<void*>(OnBrowseForFolder));
    PatchImport(module, "DialogBoxParamA", OnDialogBoxParam, realDialogBoxParam);
    PatchImport(module, "PropertySheetA", OnPropertySheet, realPropertySheet);
    PatchImport(module, "GetOpenFileNameA", OnFileChooser<realGetOpenFileName>, realGetOpenFileName);
    PatchImport(module, "GetSaveFileNameA", OnFileChooser<realGetSaveFileName>, realGetSaveFileName);
  }
}

std::vector<std::string> EndUserScript() {
  const std::lock_guard lock(messageLock);
  for (const ExpectedMessage& message : script.messages)
    NoteProblem("Message box never shown: " + message.text);
  if (!script.fileChoices.empty()) NoteProblem("An expected file chooser was never shown");
  if (!script.folderChoices.empty()) NoteProblem("An expected folder chooser was never shown");
  if (!script.dialogs.empty()) NoteProblem("An expected dialog was never shown");
  if (!script.menus.empty()) NoteProblem("An expected popup menu was never shown");
  return std::exchange(script, {}).problems;
}

}  // namespace support
