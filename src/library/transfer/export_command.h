#pragma once

// Exports an object, named as in "w_main.win", for the painter.

#include <string>

#include "api/painter_state.h"
#include "base/library_file.h"
#include "library/transfer/entry_export.h"

enum class ExportResult { Failed = 1, Written = 2, Declined = 3 };

/// The encoding in which export files are written, as the profile gives it.
int ExportFileType(const PainterStateBlock& state);

/// What an export of many entries reads once, and the room that one entry after another uses again.
struct ExportRun {
  int fileType;
  ExportBuffers buffers;
};

/// Asks before it replaces a file, unless `overwrite` is set. The file's folder becomes the painter's export
/// folder. Without a `run`, the file type is the profile's.
ExportResult Lib_ExportEntryToFile(PainterStateBlock& state, const LibraryFile& library,
                                   const std::string& objectName, const std::string& path, bool overwrite,
                                   ExportRun* run = nullptr);

/// Asks for a file until one is written. False when the user cancels.
bool Lib_ExportEntries(PainterStateBlock& state, const LibraryFile& library, const std::string& objectName,
                       ExportRun* run = nullptr);
