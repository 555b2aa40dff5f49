#pragma once

// Creating, deleting and removing libraries for the painter. Each asks what it must and reports its failures.

#include <string>

#include "api/painter_state.h"

/// True when a library was created; it is then the block's `changedLibrary`.
bool Lib_CreateLibraryPrompt(PainterStateBlock& state);

/// Deletes the file, unless it is in the library list.
bool Lib_DeleteLibrary(PainterStateBlock& state, const std::string& library);

/// Takes the library off the library list of the block's environment.
void Lib_RemoveLibrary(PainterStateBlock& state, const std::string& library);
