#pragma once

// Exports an object, named as in "w_main.win", for the painter.

#include <optional>
#include <string>

#include "api/painter_state.h"
#include "base/library_file.h"

enum class ExportResult { Failed = 1, Written = 2, Declined = 3 };

/// The encoding in which export files are written, as the profile gives it.
int ExportFileType(const PainterStateBlock& state);

/// Asks before it replaces a file, unless `overwrite` is set. The file's folder becomes the painter's export
/// folder. The file type is the profile's unless the caller, exporting many, read it already.
ExportResult Lib_ExportEntryToFile(PainterStateBlock& state, const LibraryFile& library,
                                   const std::string& objectName, const std::string& path, bool overwrite,
                                   std::optional<int> fileType = {});

/// Asks for a file until one is written. False when the user cancels.
bool Lib_ExportEntries(PainterStateBlock& state, const LibraryFile& library, const std::string& objectName,
                       std::optional<int> fileType = {});
