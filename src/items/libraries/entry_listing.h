#pragma once

#include <span>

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

/// The objects of every kind among the entries of a library, sorted out in one pass.
class LibraryObjects {
 public:
  explicit LibraryObjects(std::vector<LibraryFile::Entry> entries);

  /// In the order of their names. An object that is compiled is listed when its compiled entry is there;
  /// its comment and modification time are its source's.
  std::span<const ListedObject> OfKind(const KindInfo& kind) const;

 private:
  std::vector<ListedObject> objects_[std::size(kKinds)];
};
