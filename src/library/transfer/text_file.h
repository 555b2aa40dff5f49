#pragma once

#include <optional>
#include <string>

#include "base/handles.h"
#include "platform/vm_memory.h"

/// A file opened to be read by `ReadTextFile`; none where it cannot be opened.
KernelHandle OpenTextFile(const std::string& path);

/// A file in any of the environment's encodings, as ANSI text; nothing unless all of it could be read.
std::optional<std::string> ReadTextFile(Pool* pool, const std::string& path);
/// The same into `text`, whose room serves one file after another. False, with `text` empty, where the file
/// could not be read whole.
bool ReadTextFile(Pool* pool, const std::string& path, std::string& text);
/// The same for a file that `OpenTextFile` opened and nothing has read yet; false for none.
bool ReadTextFile(Pool* pool, const KernelHandle& file, std::string& text);
