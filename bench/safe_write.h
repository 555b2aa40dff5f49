#pragma once

// The baselines' ways of writing a whole file.

#include <string>
#include <string_view>

/// Opens, writes and closes the file in place: a write that fails half-way leaves half a file.
void WriteInPlace(const std::string& path, std::string_view bytes);

/// The cheapest write that never leaves a half-written file under the name, also where the disk refuses to
/// delete: the whole file is written beside the name and moved into place, over an old file where one stands.
void WriteSafely(const std::string& path, std::string_view bytes);
