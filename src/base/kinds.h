#pragma once

// Looks a kind of object up by any of its names. Each gives null for one that is unknown.

#include <string>

#include "api/object_kinds.h"
#include "base/text.h"

/// A form is a window, and a report a Recordpane.
const KindInfo* FindKind(ObjectKind kind);
const KindInfo* FindKind(EntryKind kind);
const KindInfo* FindKindByLetter(char letter);
const KindInfo* FindKindByLibraryType(int libraryType);
/// By an item's "Type".
const KindInfo* FindKindByName(std::string_view name);

/// Of "w_main.win".
const KindInfo* KindOfObjectName(std::string_view name);
/// Of "w_main.srw", also with a folder before it.
const KindInfo* KindOfSourceName(std::string_view name);
/// Of either.
const KindInfo* KindOfEntryName(std::string_view name);

/// A form or a report; null for any other kind.
const KindAlias* FindAlias(ObjectKind kind);
/// By the "Type" of its items.
const KindAlias* FindAliasByName(std::string_view name);
/// The form or the report that the kind is stored for; null for the kinds that have no other name.
const KindAlias* AliasOf(const KindInfo& kind);

/// The kinds whose objects the library holds as plain entries (source, binary data, compiled entry), which
/// the library services copy, move and delete themselves, rather than as classes of the run time.
inline bool IsStoredAsEntries(EntryKind kind) {
  return kind == EntryKind::Recordpane || kind == EntryKind::Project || kind == EntryKind::Pipeline ||
         kind == EntryKind::Query;
}

/// "srw" also for a kind that is unknown.
std::string_view SourceExtensionOf(ObjectKind kind);
/// "srw", and "srz" too: the stem and any letter, of a known kind or not.
inline bool IsSourceExtension(std::string_view extension) {
  return extension.size() == kSourceExtensionStem.size() + 1 &&
         StartsWithNoCase(extension, kSourceExtensionStem);
}
