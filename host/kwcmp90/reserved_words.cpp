#include <algorithm>

#include "base/text.h"
#include "platform/compiler.h"

KW_SIBLING_EXPORT BOOL WINAPI cmp_IsReservedWord(Compiler*, const char* word) {
  static constexpr std::string_view kReservedWords[] = {
      "and",    "call",      "case",    "choose", "continue", "create",    "destroy",    "do",
      "else",   "elseif",    "end",     "event",  "exit",     "false",     "for",        "forward",
      "from",   "function",  "global",  "if",     "loop",     "next",      "not",        "on",
      "or",     "parent",    "private", "public", "return",   "protected", "prototypes", "shared",
      "step",   "super",     "then",    "this",   "to",       "true",      "subroutine", "type",
      "update", "variables", "until",   "while",  "within",
  };
  return std::ranges::count(kReservedWords, ToLower(word)) != 0;
}
