#include <shlobj.h>

#include "base/host_string.h"
#include "base/paths.h"
#include "base/text.h"
#include "platform/choosers.h"
#include "platform/vm_dialogs.h"

namespace {

/// The filter's texts, each ended by a zero byte.
std::string FilterTexts(const char* filter) {
  std::string texts;
  for (const std::string_view text : Split(TextOf(filter), ',')) texts.append(text) += '\0';
  return texts;
}

OPENFILENAMEA RequestFor(HWND owner, const std::string& filterTexts, char* path) {
  return {.lStructSize = sizeof(OPENFILENAMEA),
          .hwndOwner = owner,
          .lpstrFilter = filterTexts.empty() ? nullptr : filterTexts.c_str(),
          .lpstrFile = path,
          .nMaxFile = MAX_PATH,
          .Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST};
}

}  // namespace

KW_SIBLING_EXPORT BOOL WINAPI sys_ChooseOpenFiles(IUB_Environment*, HWND owner, const char* title,
                                                  DWORD* filterIndex, const char* filter, char* names,
                                                  char* fileTitle, BOOL several) {
  return Guarded(false, [&] {
    const std::string texts = FilterTexts(filter);
    const std::string folder = CurrentDirectory();
    *names = '\0';
    OPENFILENAMEA request = RequestFor(owner, texts, names);
    request.nFilterIndex = filterIndex ? *filterIndex : 0;
    request.nMaxFile = several ? kChosenFilesSize : MAX_PATH;
    request.lpstrInitialDir = folder.c_str();
    request.lpstrTitle = title;
    request.Flags |= OFN_FILEMUSTEXIST | (several ? OFN_ALLOWMULTISELECT : 0);
    if (!vm_GetOpenFileName(&request)) return false;

    if (filterIndex) *filterIndex = request.nFilterIndex;
    const bool isList = request.nFileOffset > 0 && names[request.nFileOffset - 1] == '\0';
    if (fileTitle) CopyText({fileTitle, MAX_PATH}, isList ? "" : FileNameOf(names));
    return true;
  });
}

KW_SIBLING_EXPORT BOOL WINAPI sys_ChooseSaveFile(IUB_Environment*, HWND owner, const char* defaultExtension,
                                                 const char* filter, char* path) {
  return Guarded(BOOL{FALSE}, [&] {
    const std::string texts = FilterTexts(filter);
    OPENFILENAMEA request = RequestFor(owner, texts, path);
    request.lpstrDefExt = defaultExtension;
    request.Flags |= OFN_NOCHANGEDIR;
    return vm_GetSaveFileName(&request);
  });
}

KW_SIBLING_EXPORT HRESULT WINAPI sys_Ord914(IUB_ServiceContainer*, IUB_StringObject** filter) {
  return HandOutText("Web Files (*.htm; *.html; *.jsp; *.css; *.js),*.htm;*.html;*.jsp;*.css;*.js,", filter);
}

KW_SIBLING_EXPORT BOOL WINAPI sys_Ord917(HWND owner, char* folder) {
  BROWSEINFOA request{.hwndOwner = owner, .lpszTitle = "Select a folder.", .ulFlags = BIF_RETURNONLYFSDIRS};
  const std::unique_ptr<ITEMIDLIST, decltype(&CoTaskMemFree)> chosen(SHBrowseForFolderA(&request),
                                                                     CoTaskMemFree);
  return chosen && SHGetPathFromIDListA(chosen.get(), folder);
}
