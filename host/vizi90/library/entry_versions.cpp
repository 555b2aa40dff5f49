// The source-control versions of a library's entries.

#include "api/scc_records.h"
#include "base/paths.h"
#include "base/pool.h"
#include "host/vizi90/library/library_store.h"

using namespace host;

namespace {

/// Nothing to write for an entry that is absent or has that version.
std::string VersionChange(const Catalog& catalog, std::string_view name, std::string_view version) {
  const auto found = catalog.entries.find(name);
  if (found == catalog.entries.end() || found->second.version == version) return {};
  return Change{ChangeKind::EntryVersion, name, version}.Encoded();
}

void AppendVersionRecord(Pool* pool, VmList* records, const Catalog::Entry& entry) {
  auto record = MakeInPool<SccFileRecord>(pool);
  PoolPtr<char> name(CheckAllocated(vm_PoolStrDup(pool, entry.name.c_str(), 0)), {pool});
  PoolPtr<char> version(CheckAllocated(vm_PoolStrDup(pool, entry.version.c_str(), 0)), {pool});
  Require(vm_ListAppend(records, record.get()));
  *record.release() = {.fileName = name.release(), .version = version.release()};
}

}  // namespace

KW_SIBLING_EXPORT int WINAPI vm_LibEntryGetSccVersion(Pool*, const char* path, const char* name,
                                                      char* version) {
  *version = '\0';
  return LibraryCall([&] {
    CopyText({version, kSccVersionSize},
             LibraryStore(path, LibraryAccess::Read).Describe(TextOf(name)).version);
  });
}

KW_SIBLING_EXPORT int WINAPI vm_LibEntrySetSccVersion(Pool*, const char* path, const char* name,
                                                      const char* version) {
  return LibraryCall([&] {
    LibraryStore(path, LibraryAccess::Write).Commit([&](const Catalog& catalog) {
      return VersionChange(catalog, EntryNamed(catalog, TextOf(name)).name, TextOf(version));
    });
  });
}

KW_SIBLING_EXPORT int WINAPI vm_LibEntryClearSccVersion(Pool* pool, const char* path, const char* name) {
  return vm_LibEntrySetSccVersion(pool, path, name, "");
}

KW_SIBLING_EXPORT int WINAPI vm_LibSccMetadataList(Pool* pool, const char* path, VmList* records, UINT) {
  return LibraryCall([&] {
    LibraryStore(path, LibraryAccess::Read).Inspect([&](const Catalog& catalog) {
      for (const auto& [name, entry] : catalog.entries)
        if (!entry.version.empty()) AppendVersionRecord(pool, records, entry);
    });
  });
}

KW_SIBLING_EXPORT int WINAPI vm_LibSccMetadataDelete(Pool*, const char* path) {
  return LibraryCall([&] {
    LibraryStore(path, LibraryAccess::Write).Commit([](const Catalog& catalog) {
      std::string changes;
      for (const auto& [name, entry] : catalog.entries) changes += VersionChange(catalog, name, "");
      return changes;
    });
  });
}

KW_SIBLING_EXPORT int WINAPI vm_Ord5597(Pool*, const char* path, VmList* records) {
  return LibraryCall([&] {
    LibraryStore(path, LibraryAccess::Write).Commit([&](const Catalog& catalog) {
      std::string changes;
      for (const SccFileRecord* record : ListItems<SccFileRecord>(records)) {
        if ((record->flags & SccFileRecord::kHasVersion) && record->library &&
            IsSamePath(record->library, path))
          changes += VersionChange(catalog, TextOf(record->fileName), TextOf(record->version));
      }
      return changes;
    });
  });
}
