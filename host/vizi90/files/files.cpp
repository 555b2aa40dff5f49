/*
 * Serves existence tests, deletion, opening, sizing and folder listings of plain files from the
 * Win32 file system. Deleting, opening and listing each count one `File` call first, so a test can
 * make them fail; the existence test, the size and the close do not.
 */
#include "base/files.h"

#include <shlwapi.h>

#include <algorithm>

#include "base/paths.h"
#include "base/result.h"
#include "base/text.h"
#include "host/vizi90/controls.h"
#include "platform/vm_paths.h"

namespace {

bool FileCallFails() { return host::host_ShouldFail(host::CallKind::File); }

/// The files that match the pattern and, with DDL_DIRECTORY, every sub-folder in brackets.
std::vector<std::string> DirectoryLines(std::string_view pattern, UINT attributes) {
  const std::string folder(FolderOf(pattern));
  // A failure that a test arranged and a folder that cannot be listed end alike; a folder without
  // a match gives an empty vector instead.
  const auto entries = FileCallFails() ? std::nullopt : ListFolder(folder);
  if (!entries) throw ResultError(E_FAIL);

  const std::string wildcard(FileNameOf(pattern));
  // The listing flags share their bits with the file attributes: with DDL_DIRECTORY alone, hidden
  // and system entries stay out, hidden sub-folders too.
  const DWORD unlisted =
      (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY) & ~attributes;
  std::vector<std::string> lines;
  for (const FolderEntry& entry : *entries) {
    if (entry.attributes & unlisted) continue;
    // Folders skip the wildcard, so "*.c" still lists "[inc]".
    if (entry.isDirectory())
      lines.push_back('[' + entry.name + ']');
    else if (PathMatchSpecA(entry.name.c_str(), wildcard.c_str()))
      lines.push_back(entry.name);
  }
  return lines;
}

}  // namespace

KW_SIBLING_EXPORT BOOL WINAPI vm_FileExists(const char* path) {
  return Guarded(FALSE, [&] { return path && PathExists(path); });
}

KW_SIBLING_EXPORT BOOL WINAPI vm_FileDelete(const char* path) {
  return !FileCallFails() && DeleteFileA(path);
}

KW_SIBLING_EXPORT BOOL WINAPI vm_FileOpen(Pool*, UINT, VmFile* file, const char* path, UINT) {
  // Cleared before the first way out, so that a failed opening leaves no stale handle.
  file->handle = nullptr;
  if (FileCallFails()) return FALSE;
  KernelHandle opened(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr));
  file->handle = opened.release();
  return file->handle != nullptr;
}

KW_SIBLING_EXPORT DWORD WINAPI vm_FileGetSize(VmFile* file) { return GetFileSize(file->handle, nullptr); }

KW_SIBLING_EXPORT void WINAPI vm_FileClose(VmFile* file, BOOL) {
  KernelHandle(std::exchange(file->handle, nullptr)).reset();
}

KW_SIBLING_EXPORT BOOL WINAPI vm_DlgDirList(HWND dialog, char* pattern, int listBoxId, int, UINT attributes) {
  return Guarded(FALSE, [&] {
    // Listed before the box is emptied: when this throws, the box keeps its old lines.
    const auto lines = DirectoryLines(TextOf(pattern), attributes);
    const HWND listBox = GetDlgItem(dialog, listBoxId);
    SendMessageA(listBox, LB_RESETCONTENT, 0, 0);
    // LB_ADDSTRING answers below 0 on failure, which ends the filling and leaves the lines added
    // so far. No lines at all count as success.
    return listBox && std::ranges::all_of(lines, [&](const std::string& line) {
             return SendMessageA(listBox, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str())) >= 0;
           });
  });
}

KW_SIBLING_EXPORT BOOL WINAPI vm_DirListTest(HWND, char* pattern, UINT attributes) {
  return Guarded(FALSE, [&] { return !DirectoryLines(TextOf(pattern), attributes).empty(); });
}
