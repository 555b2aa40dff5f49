#include "library/transfer/entry_export.h"

#include "api/object_kinds.h"
#include "base/paths.h"

std::optional<ExportedEntry> ReadEntry(const LibraryFile& library, const std::string& sourceName) {
  if (!library || ExtensionOf(sourceName).empty()) return std::nullopt;
  auto info = library.Info(sourceName);
  auto source = library.Read(sourceName);
  if (!info || !source) return std::nullopt;
  ExportedEntry entry{std::move(info->name), std::move(info->comment), std::move(*source)};

  const std::string companion = WithExtension(sourceName, kBinaryExtension);
  if (library.Lacks(companion)) return entry;
  info = library.Info(companion);
  auto data = library.Read(companion);
  if (!info || !data) return std::nullopt;
  entry.binary = {std::move(info->name), std::move(*data)};
  return entry;
}

std::optional<std::string> Lib_ExportEntryText(const LibraryFile& library, const std::string& sourceName) {
  const auto entry = ReadEntry(library, sourceName);
  return entry ? std::optional(FormatExportFile(*entry)) : std::nullopt;
}
