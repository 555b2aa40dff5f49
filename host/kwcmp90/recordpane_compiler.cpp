// A Recordpane's source is a row of definitions such as column(name="id" type=char(8)).

#include <algorithm>

#include "api/object_kinds.h"
#include "base/library_file.h"
#include "host/vizi90/runtime.h"

namespace {

constexpr const KindInfo& kRecordpane =
    *std::ranges::find(kKinds, EntryKind::Recordpane, &KindInfo::entryKind);

/// The offset of the first parenthesis or quote that has no partner.
std::size_t FindUnbalanced(std::string_view source) {
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < source.size(); ++i) {
    if (source[i] == '"') {
      const std::size_t end = source.find('"', i + 1);
      if (end == kNotFound) return i;
      i = end;
    } else if (source[i] == '(') {
      open.push_back(i);
    } else if (source[i] == ')') {
      if (open.empty()) return i;
      open.pop_back();
    }
  }
  return open.empty() ? kNotFound : open.front();
}

}  // namespace

KW_SIBLING_EXPORT int WINAPI cmp_RegenRecordpane(Runtime* runtime, const char* library, const char* entry) {
  if (!runtime) return 0;
  const auto fail = [&](int line, std::string_view text) {
    runtime->compiler.Add(library, entry, line, text);
    return 0;
  };

  LibraryFile file(runtime->pool, library, LibraryAccess::ReadWrite);
  const auto info = file ? file.Info(WithExtension(entry, kRecordpane.sourceExtension)) : std::nullopt;
  const auto source = info ? file.Read(info->name) : std::nullopt;
  if (!source) return fail(0, "The source cannot be read");
  if (const std::size_t offset = FindUnbalanced(*source); offset != kNotFound)
    return fail(1 + static_cast<int>(std::count(source->begin(), source->begin() + offset, '\n')),
                "Unbalanced parenthesis or quote");

  const std::string compiled = Format("KWRECORDPANE 9 [%zx]\n", std::hash<std::string>()(*source));
  return file.Write(WithExtension(entry, kRecordpane.typeCode), compiled, info->comment)
             ? 1
             : fail(0, "The library cannot be written");
}
