#pragma once

// VIZI90.dll: library files. Entry names ignore case. Calls that return a status give 0 for success.

#include "platform/vm_memory.h"

/// An open library, with at most one open entry.
struct VmLibrary;

enum class LibraryAccess : int { Read = 1, Write = 2, ReadWrite = 3 };

/// `Write` creates the entry or replaces its content when it is closed.
enum class EntryAccess : int { Read = 1, Write = 3 };

inline constexpr std::size_t kMaxCommentLength = 255;

struct LibEntryInfo {
  char comment[kMaxCommentLength + 1];
  std::int32_t time;  ///< Seconds since 1970, UTC.
  std::uint32_t size;
  char name[MAX_PATH];
};

struct LibInfo {
  std::uint32_t headerSize;
  std::int32_t time;  ///< Of the library's creation.
  char comment[kMaxCommentLength + 1];
};

/// An entry as a listing reports it; the texts last for the callback.
struct LibDirRecord {
  std::int32_t time;
  std::uint32_t size;
  char* name;
  const char* comment;
};

using LibDirCallback = int(WINAPI*)(LibDirRecord* entry, void* context);

extern "C" {

/// Fails when the file exists. `comment` may be null.
int WINAPI vm_LibCreate(Pool* pool, const char* path, const char* comment);
int WINAPI vm_LibDelete(Pool* pool, const char* path);
/// Null for a missing, damaged or foreign file.
VmLibrary* WINAPI vm_LibOpen(Pool* pool, const char* path, LibraryAccess access, UINT flags);
/// Drops what was written to an entry that is still open.
int WINAPI vm_LibClose(VmLibrary* library);
int WINAPI vm_LibGetInfo(VmLibrary* library, LibInfo* info);
int WINAPI vm_LibSetComment(VmLibrary* library, const LibInfo* info);
/// Reports every entry whose name matches the regular expression.
int WINAPI vm_LibDirEnum(VmLibrary* library, const char* pattern, LibDirCallback callback, void* context);

int WINAPI vm_LibEntryFind(VmLibrary* library, const char* name);
int WINAPI vm_LibEntryGetInfo(VmLibrary* library, const char* name, LibEntryInfo* info);
int WINAPI vm_LibEntryDelete(VmLibrary* library, const char* name);
/// `comment` is the comment of an entry that is written; null for none.
int WINAPI vm_LibEntryOpen(VmLibrary* library, const char* name, EntryAccess access, const char* comment);
/// The count of bytes read: 0 at the end, negative for a failure.
int WINAPI vm_LibEntryRead(VmLibrary* library, void* buffer, int size);
/// The count of bytes written; fewer than `size` is a failure, and the entry then stays as it was.
int WINAPI vm_LibEntryWrite(VmLibrary* library, const void* data, int size);
int WINAPI vm_LibEntryClose(VmLibrary* library);

/// `newName` is null to keep the name. An entry of that name in `destination` is replaced.
int WINAPI vm_LibEntryCopy(Pool* pool, const char* name, const char* newName, const char* source,
                           const char* destination);
int WINAPI vm_LibEntryMove(Pool* pool, const char* name, const char* newName, const char* source,
                           const char* destination);
}
