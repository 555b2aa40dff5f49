// Libraries as a whole, and their entries one by one.

#include <algorithm>

#include "host/vizi90/library/library_store.h"

using namespace host;

namespace {

std::string CommentOf(std::string_view text) {
  LibInfo limited;
  CopyText(limited.comment, text);
  return limited.comment;
}

std::string_view ValidName(const char* name) {
  Require(name && *name && TextOf(name).size() < sizeof(LibEntryInfo::name));
  return name;
}

VmLibrary::OpenEntry& OpenEntryOf(VmLibrary* library, EntryAccess access) {
  Require(library && library->entry && library->entry->access == access);
  return *library->entry;
}

void CopyEntry(const LibraryStore& source, const char* name, const char* newName, const char* destination) {
  const Catalog::Entry entry = source.Describe(ValidName(name));
  const std::string_view copyName = newName ? ValidName(newName) : entry.name;
  const std::string content = source.Content(entry);
  LibraryStore(destination, LibraryAccess::Write).Commit([&](const Catalog&) {
    return Change{ChangeKind::Entry, copyName, entry.comment, entry.time, content}.Encoded() +
           Change{ChangeKind::EntryVersion, copyName, entry.version}.Encoded();
  });
}

}  // namespace

KW_SIBLING_EXPORT int WINAPI vm_LibCreate(Pool*, const char* path, const char* comment) {
  return LibraryCall([&] { LibraryStore::Create(path, CommentOf(TextOf(comment))); });
}

KW_SIBLING_EXPORT int WINAPI vm_LibDelete(Pool*, const char* path) {
  return LibraryCall([&] { Require(path && DeleteFileA(path)); });
}

KW_SIBLING_EXPORT VmLibrary* WINAPI vm_LibOpen(Pool*, const char* path, LibraryAccess access, UINT) {
  VmLibrary* library = nullptr;
  if (LibraryCall([&] { library = new VmLibrary{{path, access}}; }) == 0) return library;
  delete library;
  return nullptr;
}

KW_SIBLING_EXPORT int WINAPI vm_LibClose(VmLibrary* library) {
  delete library;
  return 0;
}

KW_SIBLING_EXPORT int WINAPI vm_LibGetInfo(VmLibrary* library, LibInfo* info) {
  return LibraryCall([&] {
    StoreOf(library).Inspect([&](const Catalog& catalog) {
      *info = {static_cast<std::uint32_t>(catalog.headerBlock.size()), catalog.time};
      CopyText(info->comment, catalog.comment);
    });
  });
}

KW_SIBLING_EXPORT int WINAPI vm_LibSetComment(VmLibrary* library, const LibInfo* info) {
  return LibraryCall([&] {
    StoreOf(library).Commit([&](const Catalog& catalog) {
      return Change{ChangeKind::Library, {}, CommentOf(FieldText(info->comment)), catalog.time}.Encoded();
    });
  });
}

KW_SIBLING_EXPORT int WINAPI vm_Ord5588(VmLibrary* library, void* block, UINT size) {
  return LibraryCall([&] {
    StoreOf(library).Inspect([&](const Catalog& catalog) {
      Require(size >= catalog.headerBlock.size());
      std::ranges::copy(catalog.headerBlock, static_cast<char*>(block));
    });
  });
}

KW_SIBLING_EXPORT int WINAPI vm_Ord5589(Pool*, const char* path, const void* block, UINT size) {
  return LibraryCall([&] {
    LibraryStore(path, LibraryAccess::Write)
        .Commit({.kind = ChangeKind::HeaderBlock, .data = {static_cast<const char*>(block), size}});
  });
}

KW_SIBLING_EXPORT void WINAPI vm_Ord5890(Pool*, const char* path, BOOL) {
  Guarded([&] { LibraryStore(path, LibraryAccess::Read).Forget(); });
}

KW_SIBLING_EXPORT int WINAPI vm_LibEntryFind(VmLibrary* library, const char* name) {
  return LookUpCall([&] {
    const auto holds = [&](const Catalog& catalog) { return catalog.entries.contains(TextOf(name)); };
    return StoreOf(library).Inspect(holds) ? 0 : kLibraryEntryNotFound;
  });
}

KW_SIBLING_EXPORT int WINAPI vm_LibEntryGetInfo(VmLibrary* library, const char* name, LibEntryInfo* info) {
  return LookUpCall([&] {
    return StoreOf(library).Inspect([&](const Catalog& catalog) {
      const auto found = catalog.entries.find(TextOf(name));
      if (found == catalog.entries.end()) return kLibraryEntryNotFound;
      const Catalog::Entry& entry = found->second;
      *info = {.time = entry.time, .size = entry.size};
      CopyText(info->comment, entry.comment);
      CopyText(info->name, entry.name);
      return 0;
    });
  });
}

KW_SIBLING_EXPORT int WINAPI vm_Ord5582(VmLibrary* library, const char* name, const LibEntryInfo* info) {
  return LibraryCall([&] {
    StoreOf(library).Commit({ChangeKind::EntryComment, TextOf(name), CommentOf(FieldText(info->comment))});
  });
}

KW_SIBLING_EXPORT int WINAPI vm_LibEntryDelete(VmLibrary* library, const char* name) {
  return LibraryCall([&] { StoreOf(library).Commit({ChangeKind::EntryDeleted, TextOf(name)}); });
}

KW_SIBLING_EXPORT int WINAPI vm_LibEntryOpen(VmLibrary* library, const char* name, EntryAccess access,
                                             const char* comment) {
  const bool hadEntry = library && library->entry;
  const int status = LibraryCall([&] {
    const LibraryStore& store = StoreOf(library);
    Require(!library->entry && (access == EntryAccess::Read || store.isWritable()));
    VmLibrary::OpenEntry entry{access, std::string(ValidName(name)), CommentOf(TextOf(comment))};
    if (access == EntryAccess::Read) entry.content = store.Content(store.Describe(name));
    library->entry = std::move(entry);
  });
  // An entry that is reported not to have opened is not open.
  if (status != 0 && library && !hadEntry) library->entry.reset();
  return status;
}

KW_SIBLING_EXPORT int WINAPI vm_LibEntryRead(VmLibrary* library, void* buffer, int size) {
  return LibraryCall([&] {
    auto& entry = OpenEntryOf(library, EntryAccess::Read);
    Require(size >= 0);
    const int part = host_LibraryReadSize();
    const std::size_t count = entry.content.copy(static_cast<char*>(buffer),
                                                 part > 0 ? std::min(size, part) : size, entry.position);
    entry.position += count;
    return static_cast<int>(count);
  });
}

KW_SIBLING_EXPORT int WINAPI vm_LibEntryWrite(VmLibrary* library, const void* data, int size) {
  const int count = LibraryCall([&] {
    Require(size >= 0);
    OpenEntryOf(library, EntryAccess::Write).content.append(static_cast<const char*>(data), size);
    return size;
  });
  if (count < 0 && library && library->entry) library->entry->hasFailed = true;
  return count;
}

KW_SIBLING_EXPORT int WINAPI vm_LibEntryClose(VmLibrary* library) {
  if (!library || !library->entry) return kLibraryFailure;
  const VmLibrary::OpenEntry entry = *std::exchange(library->entry, std::nullopt);
  if (entry.access == EntryAccess::Read) return 0;
  return LibraryCall([&] {
    Require(!entry.hasFailed);
    library->store.Commit({ChangeKind::Entry, entry.name, entry.comment, host_Now(), entry.content});
  });
}

KW_SIBLING_EXPORT int WINAPI vm_LibEntryCopy(Pool*, const char* name, const char* newName, const char* source,
                                             const char* destination) {
  return LibraryCall([&] { CopyEntry({source, LibraryAccess::Read}, name, newName, destination); });
}

KW_SIBLING_EXPORT int WINAPI vm_Ord5578(Pool* pool, const char* name, const char* newName, const char* source,
                                        const char* destination) {
  return vm_LibEntryCopy(pool, name, newName, source, destination);
}

KW_SIBLING_EXPORT int WINAPI vm_LibEntryMove(Pool*, const char* name, const char* newName, const char* source,
                                             const char* destination) {
  return LibraryCall([&] {
    LibraryStore from(source, LibraryAccess::Write);
    CopyEntry(from, name, newName, destination);
    const bool staysInPlace =
        (!newName || EqualsNoCase(name, newName)) && from.IsSameFile({destination, LibraryAccess::Read});
    if (!staysInPlace) from.Commit({ChangeKind::EntryDeleted, name});
  });
}

KW_SIBLING_EXPORT VmLibrary* WINAPI LMI_OpenLibrary(Pool* pool, const char* path, LibraryAccess access,
                                                    UINT flags) {
  return vm_LibOpen(pool, path, access, flags);
}

KW_SIBLING_EXPORT int WINAPI LMI_CloseLibrary(VmLibrary* library) { return vm_LibClose(library); }
