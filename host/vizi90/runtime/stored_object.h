#pragma once

#include <optional>
#include <string>
#include <vector>

#include "api/object_kinds.h"
#include "base/library_file.h"
#include "host/vizi90/runtime.h"

namespace host {

/// An object of a library, under the names of its entries.
struct StoredObject {
  /// Nothing when the entry's extension is neither a type code nor a source extension.
  static std::optional<StoredObject> Named(std::string_view library, std::string_view entry);

  std::string sourceEntry() const { return name + "." + std::string(kind->sourceExtension); }
  std::string compiledEntry() const { return name + "." + std::string(kind->typeCode); }
  std::string binaryEntry() const { return name + "." + std::string(kBinaryExtension); }

  std::optional<std::string> ReadSource(Pool* pool) const;

  /// The compiled object of that name in this one's library or the library list.
  std::optional<StoredObject> FindCompiled(const Runtime& runtime, const std::string& otherName) const;

  /// Its ancestor, and that one's, up to a system class. A circle ends with the object that closes it.
  std::vector<StoredObject> Ancestors(const Runtime& runtime) const;

  std::string library;
  std::string name;
  const KindInfo* kind;
};

bool IsSystemClass(std::string_view name);

}  // namespace host
