// Which format a compiled object was written in.

#include <charconv>

#include "host/vizi90/runtime/stored_object.h"

using namespace host;

namespace {

/// Nothing for an entry that is missing or no compiled object.
std::optional<int> FormatOf(Pool* pool, const std::string& library, const std::string& entry) {
  const LibraryFile file(pool, library);
  const auto bytes = file ? file.Read(entry) : std::nullopt;
  if (!bytes || !bytes->starts_with(kCompiledHeader)) return std::nullopt;
  int format = 0;
  const char* digits = bytes->data() + kCompiledHeader.size();
  const auto [end, error] = std::from_chars(digits, bytes->data() + bytes->size(), format);
  return error == std::errc{} ? std::optional(format) : std::nullopt;
}

}  // namespace

KW_SIBLING_EXPORT int WINAPI vm_EntryCheckVersion(Runtime* runtime, const char* library, const char* entry,
                                                  int* state) {
  *state = 0;
  const auto format = runtime
                          ? FormatOf(runtime->pool, std::string(TextOf(library)), std::string(TextOf(entry)))
                          : std::nullopt;
  if (!format || *format > kCompiledFormat) return 1;
  if (*format < kCompiledFormat) *state = 1;
  return 0;
}

KW_SIBLING_EXPORT int WINAPI vm_RtMigrationState(Runtime* runtime) {
  return runtime ? runtime->migrationState : 0;
}

KW_SIBLING_EXPORT BOOL WINAPI vm_IsSystemClassName(Runtime*, const char* name) {
  return IsSystemClass(ToLower(TextOf(name)));
}
