#include "library/search_lines.h"

#include <algorithm>

void Search_AddResultLine(Pool* pool, VmList* lines, std::string_view text, std::uint32_t number) {
  auto line = MakeInPool<SearchResultLine>(pool);
  auto copy = MakePoolText(pool, text);
  std::replace(copy.get(), copy.get() + text.size(), '\t', ' ');
  AppendToList(lines, line.get());
  *line.release() = {copy.release(), number};
}

void Search_FreeResultLine(Pool* pool, SearchResultLine* line) {
  FreePoolBlock(pool, line->text);
  FreePoolBlock(pool, line);
}
