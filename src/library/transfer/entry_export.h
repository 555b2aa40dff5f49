#pragma once

// Writes a library entry out as an export file.

#include <optional>
#include <string>

#include "base/library_file.h"
#include "library/transfer/export_format.h"

/// The source entry, as in "w_main.srw", with its companion; nothing unless every byte of both could be read.
std::optional<ExportedEntry> ReadEntry(const LibraryFile& library, const std::string& sourceName);

/// The bytes of the entry's export file. `library` need not be open.
std::optional<std::string> Lib_ExportEntryText(const LibraryFile& library, const std::string& sourceName);

/// Room that the export of one entry after another uses again.
struct ExportBuffers {
  ExportedEntry entry;
  std::string text;
};

/// The same into `buffers.text`; false, and nothing in it to use, when the entry cannot be read.
bool Lib_ExportEntryText(const LibraryFile& library, const std::string& sourceName, ExportBuffers& buffers);
