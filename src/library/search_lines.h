#pragma once

// The lines that a search of libraries has found.

#include "base/pool.h"

struct SearchResultLine {
  char* text;
  std::uint32_t number;
};

/// Appends a record of the pool, in whose text tabs are blanks.
void Search_AddResultLine(Pool* pool, VmList* lines, std::string_view text, std::uint32_t number);
void Search_FreeResultLine(Pool* pool, SearchResultLine* line);
