#include "library/dialogs/file_dialogs.h"

#include <dlgs.h>

#include "base/text.h"
#include "library/help_topics.h"
#include "platform/system_services.h"

namespace {

constexpr std::size_t kSelectionSize = 4000;

/// The whole buffer, zeros included.
std::optional<std::string> Ask(BOOL(WINAPI* run)(OPENFILENAMEA*), const FileQuestion& question,
                               std::size_t size, DWORD flags) {
  std::string filter;
  for (const std::string_view field : Split(question.filter, '|')) filter.append(field).push_back('\0');
  std::string file(size, '\0');
  CopyText(file, question.file);

  OPENFILENAMEA request{
      .lStructSize = sizeof request,
      .hwndOwner = question.owner,
      .lpstrFilter = filter.c_str(),
      .nFilterIndex = 1,
      .lpstrFile = file.data(),
      .nMaxFile = static_cast<DWORD>(size),
      .lpstrInitialDir = question.folder.c_str(),
      .lpstrTitle = question.title.c_str(),
      .Flags = flags | (question.hook ? OFN_ENABLEHOOK | OFN_SHOWHELP | OFN_HIDEREADONLY : 0),
      .lpstrDefExt = question.extension.c_str(),
      .lCustData = reinterpret_cast<LPARAM>(question.hookData),
      .lpfnHook = question.hook,
  };
  return run(&request) ? std::optional(file) : std::nullopt;
}

std::optional<std::string> AskOneFile(BOOL(WINAPI* run)(OPENFILENAMEA*), const FileQuestion& question) {
  auto file = Ask(run, question, MAX_PATH, 0);
  if (file) file->resize(FieldText(*file).size());
  return file;
}

bool IsHelpButton(UINT message, WPARAM wParam) { return message == WM_COMMAND && LOWORD(wParam) == pshHelp; }

void Center(HWND dialog) { sys_CenterWindow(nullptr, dialog); }
void Place(HWND dialog) { vm_DlgPlace(dialog); }

void Subclass(HWND dialog, FileDialogHookRecord& data, UINT helpTopic) {
  data.fileDialogHelpTopic = helpTopic;
  data.fileDialogProcedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(KL_GetResourceNameSubProc2)));
}

void Subclass(HWND dialog, PainterStateBlock& data, UINT) {
  data.fileDialogProcedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(KL_GetResourceNameSubProc)));
  Place(dialog);
}

/// True for the messages that a hook acts on. In an Explorer-style dialog the hook's window is a child.
template <class Data>
bool HandleHook(HWND hook, UINT message, WPARAM wParam, LPARAM lParam, UINT helpTopic, void (*place)(HWND)) {
  if (message == WM_INITDIALOG) {
    auto* data = reinterpret_cast<Data*>(reinterpret_cast<const OPENFILENAMEA*>(lParam)->lCustData);
    vm_DlgSetData(hook, data);
    if (GetWindowLongA(hook, GWL_STYLE) & WS_CHILD) {
      vm_DlgSetData(GetParent(hook), data);
      Subclass(GetParent(hook), *data, helpTopic);
    } else {
      place(hook);
    }
    return true;
  }
  if (!IsHelpButton(message, wParam)) return false;
  sys_ShowHelpTopic(static_cast<Data*>(vm_DlgGetData(hook))->environment, helpTopic);
  return true;
}

/// Leaves every message to the dialog as well.
template <class Data>
UINT_PTR RunHook(HWND hook, UINT message, WPARAM wParam, LPARAM lParam, UINT helpTopic, void (*place)(HWND)) {
  HandleHook<Data>(hook, message, wParam, lParam, helpTopic, place);
  vm_DlgMessageHook(hook, message);
  return FALSE;
}

template <class Data>
LRESULT RunSubclass(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, UINT (*helpTopic)(const Data&)) {
  const auto* data = static_cast<Data*>(vm_DlgGetData(dialog));
  if (!data) return DefDlgProcA(dialog, message, wParam, lParam);
  if (IsHelpButton(message, wParam)) {
    sys_ShowHelpTopic(data->environment, helpTopic(*data));
    return 0;
  }
  vm_DlgMessageHook(dialog, message);
  return CallWindowProcA(data->fileDialogProcedure, dialog, message, wParam, lParam);
}

}  // namespace

std::optional<std::string> AskFileToSave(const FileQuestion& question) {
  return AskOneFile(vm_GetSaveFileName, question);
}

std::optional<std::string> AskFileToOpen(const FileQuestion& question) {
  return AskOneFile(vm_GetOpenFileName, question);
}

std::optional<std::string> AskFilesToOpen(const FileQuestion& question) {
  return Ask(vm_GetOpenFileName, question, kSelectionSize, OFN_ALLOWMULTISELECT);
}

UINT_PTR CALLBACK KL_DlgExpBoxProc(HWND hook, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunHook<FileDialogHookRecord>(hook, message, wParam, lParam, kHelpExport, Center);
}

UINT_PTR CALLBACK KL_DlgImpBoxProc(HWND hook, UINT message, WPARAM wParam, LPARAM lParam) {
  RunHook<FileDialogHookRecord>(hook, message, wParam, lParam, kHelpImportFiles, Center);
  return message == WM_INITDIALOG;
}

UINT_PTR CALLBACK KL_OpenDlgGetOtherLibProc(HWND hook, UINT message, WPARAM wParam, LPARAM lParam) {
  if (HandleHook<FileDialogHookRecord>(hook, message, wParam, lParam, kHelpApplicationLibrary, Place))
    return TRUE;
  vm_DlgMessageHook(hook, message);
  return FALSE;
}

UINT_PTR CALLBACK KL_SaveDlgGetOtherLibProc(HWND hook, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunHook<FileDialogHookRecord>(hook, message, wParam, lParam, kHelpNewApplicationLibrary, Place);
}

UINT_PTR CALLBACK KL_UtilGetExeFileProc(HWND hook, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunHook<FileDialogHookRecord>(hook, message, wParam, lParam, kHelpExecutableFile, Place);
}

UINT_PTR CALLBACK KL_SaveCreateLibraryDlgProc(HWND hook, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunHook<PainterStateBlock>(hook, message, wParam, lParam, kHelpCreateLibrary, Center);
}

LRESULT CALLBACK KL_GetResourceNameSubProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunSubclass<PainterStateBlock>(dialog, message, wParam, lParam,
                                        [](const auto&) -> UINT { return kHelpCreateLibrary; });
}

LRESULT CALLBACK KL_GetResourceNameSubProc2(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunSubclass<FileDialogHookRecord>(dialog, message, wParam, lParam,
                                           [](const auto& data) { return data.fileDialogHelpTopic; });
}
