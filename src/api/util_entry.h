#pragma once

#include "api/object_kinds.h"
#include "platform/vm_memory.h"

#pragma pack(push, 1)

/// A library entry, a library, a folder or a drive, as the library services take it. The record and its
/// texts are blocks of the environment's pool; a null text is absent.
struct UtilEntry {
  BOOL hasNextSibling;
  BOOL hasStatusEntries;  ///< Of a library: one of its entries has a `statusCode`.
  char statusCode;
  std::int32_t childTextWidth;
  std::uint32_t level;
  EntryKind kind;
  std::uint32_t spare[2];
  char* extraText1;  ///< The listed date and time.
  char* comment;
  char* name;  ///< Of an entry: with its type code, as in "w_main.win".
  char* path;
  char* extraText2;  ///< The listed size.
  char* spareText;
  UtilEntry* libraryRecord;  ///< Owned in a record that was made from an item; otherwise the parent.
  VmList* children;          ///< Owned with its records.
  char* extraText3;          ///< The listed date and time of the source.
  char* openUrl;
};

#pragma pack(pop)

static_assert(!kIs32Bit || (sizeof(UtilEntry) == 69 && offsetof(UtilEntry, kind) == 17 &&
                            offsetof(UtilEntry, name) == 37 && offsetof(UtilEntry, libraryRecord) == 53));
