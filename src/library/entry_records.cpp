/*
 * Builds `UtilEntry` records in the environment's pool and takes them apart again. A record owns
 * its texts and its list of children, while `libraryRecord` is a reference that only
 * `UtilEntryDeleter` follows. Freeing recurses: the texts go first, then the children through the
 * same routine, then the block itself.
 */
#include "library/entry_records.h"

#include "base/pool.h"
#include "base/text.h"

namespace {

/// Frees a list, which may be null, after `free` has had each of its items.
template <class Item, class Free>
void FreeList(VmList* list, Free free) {
  // The handle frees the list after the loop, so `free` may release an item but must leave the
  // nodes alone.
  const ListHandle owner(list);
  for (const VmListNode* node = list ? list->first : nullptr; node; node = node->next)
    free(static_cast<Item*>(node->item));
}

}  // namespace

UtilEntry* WINAPI KL_UtilEntryAdd(IUB_Environment* environment, UtilEntry* parent, EntryKind kind,
                                  const char* name, const char* path, const char* date, const char* size,
                                  const char* comment, std::uint32_t level, const char* sourceDate) {
  return Guarded<UtilEntry*>(nullptr, [&] {
    Pool* pool = environment->pool;
    // If copying a text throws, the deleter frees the half-built record.
    UtilEntryPtr entry(MakeInPool<UtilEntry>(pool).release(), {environment});
    const auto copy = [pool](const char* text, std::string_view padding = {}) {
      return text ? MakePoolText(pool, std::string(text).append(padding)).release() : nullptr;
    };
    entry->kind = kind;
    entry->level = level;
    entry->name = copy(name ? name : "");
    entry->path = copy(path ? ToLower(path).c_str() : nullptr);
    entry->comment = copy(comment);
    // The padding is stored with the text: a size of "12" is kept as "12 ". A null text stays
    // null.
    entry->extraText1 = copy(date, "  ");
    entry->extraText2 = copy(size, " ");
    entry->extraText3 = copy(sourceDate, "  ");
    entry->openUrl = copy("");
    // Set after everything that can throw, because the deleter would free the library record too,
    // and `parent` belongs to the caller.
    entry->libraryRecord = parent;
    return entry.release();
  });
}

void WINAPI KL_UtilEntryDelete(IUB_Environment* environment, UtilEntry* entry, BOOL) {
  Lib_FreeEntryFields(*environment, entry);
}

void Lib_FreeEntryFields(IUB_Environment& environment, UtilEntry* entry) {
  if (!entry) return;
  const PoolDeleter free{environment.pool};
  for (char* text : {entry->extraText1, entry->extraText3, entry->comment, entry->name, entry->path,
                     entry->extraText2, entry->spareText, entry->openUrl})
    if (text) free(text);
  Lib_FreeChildRecords(environment, *entry);
  free(entry);
}

void WINAPI KL_UtilDeleteImpList(IUB_Environment* environment, VmList* pairs) {
  FreeList<NamePair>(pairs, [pool = environment->pool](NamePair* pair) {
    FreePoolBlock(pool, pair->name);
    FreePoolBlock(pool, pair->library);
    FreePoolBlock(pool, pair);
  });
}

void UtilEntryDeleter::operator()(UtilEntry* entry) const {
  // Read before the entry's block is freed. Its own deleter then runs at the end of the scope and
  // follows the chain further.
  const UtilEntryPtr library(entry->libraryRecord, *this);
  Lib_FreeEntryFields(*environment, entry);
}

UtilEntryPtr MakeUtilEntry(IUB_Environment& environment, EntryKind kind, const std::string& name,
                           const std::string& path, UtilEntryPtr library) {
  UtilEntryPtr entry(CheckAllocated(KL_UtilEntryAdd(&environment, nullptr, kind, name.c_str(), path.c_str(),
                                                    nullptr, nullptr, nullptr, 0, nullptr)),
                     {&environment});
  // Ownership passes only once the record exists; until then `library` still frees its record.
  entry->libraryRecord = library.release();
  return entry;
}

void Lib_FreeChildRecords(IUB_Environment& environment, UtilEntry& entry) {
  // Cleared first, so that the record never points at freed children and a second call finds
  // nothing to do.
  VmList* children = entry.children;
  entry.children = nullptr;
  FreeList<UtilEntry>(children, [&](UtilEntry* child) { Lib_FreeEntryFields(environment, child); });
}

void Lib_FreeStringList(Pool* pool, VmList* texts) {
  FreeList<char>(texts, [pool](char* text) { FreePoolBlock(pool, text); });
}
