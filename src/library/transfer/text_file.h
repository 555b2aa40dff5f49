#pragma once

#include <optional>
#include <string>

#include "platform/vm_memory.h"

/// A file in any of the environment's encodings, as ANSI text; nothing unless all of it could be read.
std::optional<std::string> ReadTextFile(Pool* pool, const std::string& path);
/// The same into `text`, whose room serves one file after another. False, with `text` empty, where the file
/// could not be read whole.
bool ReadTextFile(Pool* pool, const std::string& path, std::string& text);
