/*
 * Reads a source entry with its binary companion and formats both as an export file. All the
 * reading goes through one helper, which fails as a whole when either part cannot be read. A run
 * of exports passes its own buffers to use their room again; the other overload makes a set for
 * one call.
 */
#include "library/transfer/entry_export.h"

#include "api/object_kinds.h"
#include "base/paths.h"

namespace {

/// Into `entry`, whose source keeps its room; false unless every byte of source and companion could be read.
bool ReadEntryInto(const LibraryFile& library, const std::string& sourceName, ExportedEntry& entry) {
  // The buffer may still hold the companion of the entry before, which must not be exported with
  // this one.
  entry.binary.reset();
  if (!library || ExtensionOf(sourceName).empty()) return false;
  auto info = library.Info(sourceName);
  if (!info || !library.ReadInto(sourceName, info->size, entry.source)) return false;
  entry.name = std::move(info->name);
  entry.comment = std::move(info->comment);

  const std::string companion = WithExtension(sourceName, kBinaryExtension);
  // Only a companion known to be absent is left out; where the library cannot tell, the reads
  // below must succeed.
  if (library.Lacks(companion)) return true;
  info = library.Info(companion);
  std::string data;
  if (!info || !library.ReadInto(companion, info->size, data)) return false;
  entry.binary = {std::move(info->name), std::move(data)};
  return true;
}

}  // namespace

std::optional<ExportedEntry> ReadEntry(const LibraryFile& library, const std::string& sourceName) {
  ExportedEntry entry;
  return ReadEntryInto(library, sourceName, entry) ? std::optional(std::move(entry)) : std::nullopt;
}

std::optional<std::string> Lib_ExportEntryText(const LibraryFile& library, const std::string& sourceName) {
  ExportBuffers buffers;
  return Lib_ExportEntryText(library, sourceName, buffers) ? std::optional(std::move(buffers.text))
                                                           : std::nullopt;
}

bool Lib_ExportEntryText(const LibraryFile& library, const std::string& sourceName, ExportBuffers& buffers) {
  buffers.text.clear();
  if (!ReadEntryInto(library, sourceName, buffers.entry)) return false;
  FormatExportFile(buffers.entry, buffers.text);
  return true;
}
