#pragma once

// VIZI90.dll: library files. Entry names ignore case. Calls that return a status give 0 for success.

#include "platform/vm_memory.h"

/// An open library, with at most one open entry.
struct VmLibrary;

enum class LibraryAccess : int { Read = 1, Write = 2, ReadWrite = 3 };

/// `Write` creates the entry or replaces its content when it is closed.
enum class EntryAccess : int { Read = 1, Write = 3 };

inline constexpr char kVirtualMachineModule[] = "vizi90.dll";
inline constexpr std::size_t kMaxCommentLength = 255;

// The statuses that callers tell apart. Every failure is negative.
inline constexpr int kLibraryEntryNotFound = -1;
inline constexpr int kLibraryFailure = -3;
/// From `vm_LibEntryCopy`, for an entry that only `CopyEntryVerbatim` can copy.
inline constexpr int kLibraryEntryNotConvertible = -12;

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

struct EntryInfo : LibDirRecord {
  char statusLetter;
};

using EntryInfoCallback = int(WINAPI*)(EntryInfo* entry, void* context);

/// The context of `vm_EntryListCollect`.
struct EntryListingRecord {
  char* dateMask;
  char* timeMask;
  HWND listBox;
};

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
/// Reports, in the order of their names, the entries that match the regular expression, whatever the
/// callback answers.
int WINAPI vm_LibDirEnum(VmLibrary* library, const char* pattern, LibDirCallback callback, void* context);
int WINAPI vm_LibEntryEnum(VmLibrary* library, const char* pattern, EntryInfoCallback callback,
                           void* context);
int WINAPI vm_LibHasMatchingEntry(VmLibrary* library, const char* pattern, BOOL* found);
/// Adds a line such as "ww_main.win ( ) (120) 01/31/2003 14:05:00 A comment" to the list box of an
/// `EntryListingRecord`. Its first letter is "s" for a source, else the kind's; a kind that has nothing but a
/// source is listed as an object, under its type code.
int WINAPI vm_EntryListCollect(EntryInfo* entry, void* listing);

// The same calls, for those who look them up by name in `kVirtualMachineModule`.
VmLibrary* WINAPI LMI_OpenLibrary(Pool* pool, const char* path, LibraryAccess access, UINT flags);
int WINAPI LMI_CloseLibrary(VmLibrary* library);
int WINAPI LMI_ListEntriesExtended(VmLibrary* library, const char* pattern, EntryInfoCallback callback,
                                   void* context);
int WINAPI LMI_GetLibEntryListInfo(EntryInfo* entry, void* listing);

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

/// `newName` is null to keep the name. An entry of that name in `destination` is replaced. The comment, the
/// time and the source-control version go with the entry.
int WINAPI vm_LibEntryCopy(Pool* pool, const char* name, const char* newName, const char* source,
                           const char* destination);
int WINAPI vm_LibEntryMove(Pool* pool, const char* name, const char* newName, const char* source,
                           const char* destination);

// The source-control version of an entry, which is named as its export file is. It outlasts a change of the
// entry's content, but not its deletion.

/// Fills a buffer of MAX_PATH bytes; with the empty text when there is no version.
int WINAPI vm_LibEntryGetSccVersion(Pool* pool, const char* path, const char* name, char* version);
int WINAPI vm_LibEntrySetSccVersion(Pool* pool, const char* path, const char* name, const char* version);
int WINAPI vm_LibEntryClearSccVersion(Pool* pool, const char* path, const char* name);
/// Appends an `SccFileRecord` with `fileName` and `version`, all blocks of the pool, for each entry that has
/// a version. They are the caller's, also after a failure.
int WINAPI vm_LibSccMetadataList(Pool* pool, const char* path, VmList* records, UINT flags);
int WINAPI vm_LibSccMetadataDelete(Pool* pool, const char* path);

int WINAPI vm_Ord5578(Pool* pool, const char* name, const char* newName, const char* source,
                      const char* destination);
int WINAPI vm_Ord5582(VmLibrary* library, const char* name, const LibEntryInfo* info);
int WINAPI vm_Ord5588(VmLibrary* library, void* block, UINT size);
int WINAPI vm_Ord5589(Pool* pool, const char* path, const void* block, UINT size);
int WINAPI vm_Ord5597(Pool* pool, const char* path, VmList* records);
void WINAPI vm_Ord5890(Pool* pool, const char* path, BOOL replaced);
}

inline int CopyEntryVerbatim(Pool* pool, const char* name, const char* source, const char* destination) {
  return vm_Ord5578(pool, name, nullptr, source, destination);
}

/// Takes the comment from `info`; the entry's content and time stay.
inline int SetEntryComment(VmLibrary* library, const char* name, const LibEntryInfo& info) {
  return vm_Ord5582(library, name, &info);
}

/// `size` is the `headerSize` of the library's `LibInfo`.
inline int ReadLibraryHeaderBlock(VmLibrary* library, void* block, UINT size) {
  return vm_Ord5588(library, block, size);
}

inline int WriteLibraryHeaderBlock(Pool* pool, const char* path, const void* block, UINT size) {
  return vm_Ord5589(pool, path, block, size);
}

/// Stores the version of every `SccFileRecord` of this library that has the flag `kHasVersion`.
inline int RecordRevisions(Pool* pool, const char* path, VmList* records) {
  return vm_Ord5597(pool, path, records);
}

/// Makes the environment forget what it knows of a library whose file was replaced.
inline void ForgetLibrary(Pool* pool, const char* path) { vm_Ord5890(pool, path, TRUE); }
