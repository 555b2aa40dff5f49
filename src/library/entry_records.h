#pragma once

// Making and freeing `UtilEntry` records, and the other lists that the environment hands around.

#include <memory>
#include <string>

#include "api/util_entry.h"
#include "platform/environment.h"

/// An item of a list that `KL_UtilDeleteImpList` frees.
struct NamePair {
  char* name;
  char* library;
};

extern "C" {

/// Every text but `name` may be null. The record refers to `parent` without owning it or joining its
/// children. Null when memory is out.
UtilEntry* WINAPI KL_UtilEntryAdd(IUB_Environment* environment, UtilEntry* parent, EntryKind kind,
                                  const char* name, const char* path, const char* date, const char* size,
                                  const char* comment, std::uint32_t level, const char* sourceDate);

/// `Lib_FreeEntryFields`.
void WINAPI KL_UtilEntryDelete(IUB_Environment* environment, UtilEntry* entry, BOOL unused);

void WINAPI KL_UtilDeleteImpList(IUB_Environment* environment, VmList* pairs);
}

/// Ends a record that stands alone: its library record, if it has one, goes with it.
struct UtilEntryDeleter {
  IUB_Environment* environment = nullptr;
  void operator()(UtilEntry* entry) const;
};

using UtilEntryPtr = std::unique_ptr<UtilEntry, UtilEntryDeleter>;

/// A record that stands alone, with its path in lower case. It takes `library` over as its library record.
UtilEntryPtr MakeUtilEntry(IUB_Environment& environment, EntryKind kind, const std::string& name,
                           const std::string& path, UtilEntryPtr library = {});

/// Frees the record, which may be null, with its texts and its children, but not its `libraryRecord`.
void Lib_FreeEntryFields(IUB_Environment& environment, UtilEntry* entry);

/// Frees the record's children and their list.
void Lib_FreeChildRecords(IUB_Environment& environment, UtilEntry& entry);

/// Frees a list of pool texts, which may be null.
void Lib_FreeStringList(Pool* pool, VmList* texts);
