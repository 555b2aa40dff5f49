#pragma once

// The baselines' ways of writing a whole file.

#include <string>
#include <string_view>

/// Opens, writes and closes the file in place: a write that fails half-way leaves half a file.
void WriteInPlace(const std::string& path, std::string_view bytes);

/// The cheapest write that never leaves a half-written file: a new file is made under its name and deleted on
/// close until it is whole; an old one is replaced by a whole file written beside it.
void WriteSafely(const std::string& path, std::string_view bytes);
