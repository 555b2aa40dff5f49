/*
 * Shows the system's file dialogs, either on a request that the caller has filled in or on one
 * built here from the kind of file and the flags. `path` is both the name first proposed and the
 * place for the answer.
 */
#include <cderr.h>

#include "platform/vm_dialogs.h"

namespace {

// The flags matter only for libraries, and `kChooseForMove` only together with
// `kChooseDestination`.
const char* TitleOf(ChosenFile kind, UINT flags) {
  if (kind == ChosenFile::Resource) return "Select Resource File";
  if (!(flags & kChooseDestination)) return "Select Library";
  return flags & kChooseForMove ? "Move to Library" : "Copy to Library";
}

}  // namespace

KW_SIBLING_EXPORT BOOL WINAPI vm_GetOpenFileName(OPENFILENAMEA* request) { return GetOpenFileNameA(request); }

KW_SIBLING_EXPORT BOOL WINAPI vm_GetSaveFileName(OPENFILENAMEA* request) { return GetSaveFileNameA(request); }

KW_SIBLING_EXPORT BOOL WINAPI vm_ChooseFile(IUB_Environment*, HWND owner, ChosenFile kind, char* path,
                                            int size, UINT flags) {
  const bool isLibrary = kind == ChosenFile::Library;
  OPENFILENAMEA request{sizeof request};
  request.hwndOwner = owner;
  // The list of pairs must end with two null characters; the literal's own terminator is the
  // second.
  request.lpstrFilter =
      isLibrary ? "Libraries (*.kwl)\0*.kwl\0" : "Resource Files (*.kwr)\0*.kwr\0All Files (*.*)\0*.*\0";
  request.lpstrDefExt = isLibrary ? "kwl" : "kwr";
  request.lpstrFile = path;
  request.nMaxFile = size;
  request.lpstrTitle = TitleOf(kind, flags);
  request.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | (flags & kChooseExisting ? OFN_FILEMUSTEXIST : 0) |
                  (flags & kChooseKeepDirectory ? OFN_NOCHANGEDIR : 0);
  if (GetOpenFileNameA(&request)) return TRUE;
  // Cancelling gives the code 0 and so ends here. Only a refused name leads to a second try, which
  // clears the caller's path even if the user then cancels.
  if (CommDlgExtendedError() != FNERR_INVALIDFILENAME) return FALSE;

  // The dialog does not open on a name that it cannot take, such as a folder's.
  *path = '\0';
  return GetOpenFileNameA(&request);
}
