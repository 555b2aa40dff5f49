#pragma once

// Imports, for the painter, export files that name their entries themselves.

#include <span>
#include <string>
#include <vector>

#include "api/painter_state.h"
#include "platform/vm_runtime.h"

/// The full paths in what a file dialog gives for several files.
std::vector<std::string> SelectedFiles(Pool* pool, const char* selection);

/// Imports and compiles one file after the other, until one does not compile or the user gives up. True when
/// at least one went through.
bool Lib_ImportFileList(PainterStateBlock& state, HWND owner, std::span<const std::string> files,
                        const std::string& library);

/// True when a painter of the environment has the object, such as "w_main.win", open.
bool IsOpenInPainter(Runtime* runtime, const std::string& library, const std::string& objectName);
