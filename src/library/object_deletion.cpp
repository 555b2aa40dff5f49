#include "library/object_deletion.h"

#include "base/paths.h"
#include "library/transfer/entry_snapshot.h"

bool DeleteObjectEntries(Pool* pool, const std::string& path, const std::string& name, const KindInfo& kind) {
  LibraryFile library(pool, path, LibraryAccess::ReadWrite);
  if (!library) return false;
  const auto entry = [&](std::string_view extension) { return name + '.' + std::string(extension); };
  const std::string source = entry(kind.sourceExtension);
  const std::string compiled = entry(kind.typeCode);
  const std::string binary = entry(kBinaryExtension);
  if (library.Lacks(source) && (!kind.isCompiled || library.Lacks(compiled))) return false;

  // The listing shows a compiled kind by its compiled entry, which therefore goes last: what a failure leaves
  // stays listed, holds no source to be taken for whole, and a second delete finishes it. Binary data left
  // without its source is cleared by whatever brings in the next object of the name.
  if (kind.isCompiled) return library.Delete(source) && library.Delete(binary) && library.Delete(compiled);

  // Where the source lists the object, the binary data goes before it and comes back where the source stays,
  // so that it never outlives the source and passes for the data of the next object of that name.
  const auto data = EntrySnapshot::Take(library, binary);
  if (!data || !library.Delete(binary)) return false;
  if (library.Delete(source)) return true;
  std::ignore = data->Restore(library);
  return false;
}

bool ClearLeftBinaryData(LibraryFile& library, const std::string& sourceName) {
  const std::string binary = WithExtension(sourceName, kBinaryExtension);
  return library.Lacks(binary) || library.Has(sourceName) || library.Delete(binary);
}
