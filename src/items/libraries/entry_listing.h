#pragma once

#include "api/object_kinds.h"
#include "base/library_file.h"

/// An object of a library, which is stored as a compiled entry and a source entry.
struct ListedObject {
  std::string name;  ///< Without an extension.
  std::uint32_t size;
  std::int32_t compiled;
  std::int32_t modified;
  std::string comment;
};

/// The objects of the kind among the entries, in the order of their names. An object that is compiled is
/// listed when its compiled entry is there; its comment and modification time are its source's.
std::vector<ListedObject> ObjectsOfKind(const KindInfo& kind, std::span<const LibraryFile::Entry> entries);
