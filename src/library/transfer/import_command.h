#pragma once

// Imports, for the painter, export files that name their entries themselves.

#include <span>
#include <string>
#include <vector>

#include "api/painter_state.h"
#include "base/handles.h"
#include "platform/vm_runtime.h"

/// The full paths in what a file dialog gives for several files.
std::vector<std::string> SelectedFiles(Pool* pool, const char* selection);

/// Opens the files for their import, in order, up to the first that is not there, and gives its place, or
/// the number of files when all are there. A file that opens is there, so only one that cannot be opened is
/// looked for: that one may be there all the same, held by another program.
std::size_t OpenChosenFiles(std::span<const std::string> files, std::vector<KernelHandle>& opened);

/// Imports and compiles one file after the other, until one does not compile or the user gives up. True when
/// at least one went through. A file whose handle `opened` holds at its place is read through it, and the
/// handle closed once it is read.
bool Lib_ImportFileList(PainterStateBlock& state, HWND owner, std::span<const std::string> files,
                        const std::string& library, std::span<KernelHandle> opened = {});

/// True when a painter of the environment has the object, such as "w_main.win", open.
bool IsOpenInPainter(Runtime* runtime, const std::string& library, const std::string& objectName);
