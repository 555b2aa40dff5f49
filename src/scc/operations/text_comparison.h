#pragma once

#include <string_view>

/// Whether a file holds an entry's export text. Sizes more than 5 bytes apart differ; otherwise blanks, tabs,
/// line ends and NUL bytes are ignored within each block of 5,000 bytes.
bool HoldsExportText(std::string_view file, std::string_view text);
