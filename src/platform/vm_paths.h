#pragma once

// VIZI90.dll: paths and files.

#include "platform/vm_memory.h"

struct VmParsedPath {
  char canonical[MAX_PATH + 1];  ///< Absolute, with backslashes and without "." or "..".
};

enum class VmPathKind : std::uint16_t {
  Other = 0,
  Library = 1,
  RestrictedLibrary = 2,  ///< Such as a runtime library, whose entries cannot be opened or changed.
};

struct VmFile {
  HANDLE handle;
};

extern "C" {

/// A block of the pool; null for a text that is no path or is too long.
VmParsedPath* WINAPI vm_PathParse(Pool* pool, UINT flags, const char* path);
VmPathKind WINAPI vm_PathKind(Pool* pool, const char* path);

/// The folder without a closing backslash, also at a root. False when it does not fit.
BOOL WINAPI vm_PathDirectory(const char* path, char* buffer, int size);

// Each gives a text that `vm_MemFree` frees, or null.
char* WINAPI vm_PathGetDirectory(const char* path);
/// A null `base` is the current directory.
char* WINAPI vm_PathMakeAbsolute(const char* path, const char* base);
/// Climbs with ".." where it must; "." for the base itself. A path on another drive or share stays absolute.
char* WINAPI vm_PathMakeRelative(const char* path, const char* base);

/// Creates the folder, which may be relative to `base`, and those above it. True when it exists afterwards.
BOOL WINAPI vm_EnsureFolders(const char* folder, const char* base);

/// The full paths, as texts of the pool, of a file dialog's multiple selection: one path, or a folder and
/// names, each terminated, and then an empty text. Null for a failure.
VmList* WINAPI vm_SplitFileList(Pool* pool, const char* selection);

/// Also true for a folder.
BOOL WINAPI vm_FileExists(const char* path);
/// Fails for a read-only file.
BOOL WINAPI vm_FileDelete(const char* path);
/// Opens an existing file for reading.
BOOL WINAPI vm_FileOpen(Pool* pool, UINT flags, VmFile* file, const char* path, UINT mode);
DWORD WINAPI vm_FileGetSize(VmFile* file);
void WINAPI vm_FileClose(VmFile* file, BOOL release);

/// Fills the list box with the files that match and, with DDL_DIRECTORY, the sub-folders as "[name]". It
/// lists no "[..]" and leaves the current directory alone.
BOOL WINAPI vm_DlgDirList(HWND dialog, char* pattern, int listBoxId, int staticId, UINT attributes);
/// True when a file matches the pattern or, with DDL_DIRECTORY, its folder has a sub-folder.
BOOL WINAPI vm_DirListTest(HWND window, char* pattern, UINT attributes);
}
