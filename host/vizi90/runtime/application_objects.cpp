// The objects of an application by kind, as its library list holds them compiled.

#include <cstring>

#include "api/object_kinds.h"
#include "base/library_file.h"
#include "host/vizi90/runtime.h"
#include "platform/vm_classes.h"

namespace {

constexpr std::pair<std::uint16_t, EntryKind> kEntryKinds[] = {
    {kObjectKindApplication, EntryKind::Application},
    {kObjectKindFunction, EntryKind::Function},
    {kObjectKindMenu, EntryKind::Menu},
    {kObjectKindStructure, EntryKind::Structure},
    {kObjectKindUserObject, EntryKind::UserObject},
    {kObjectKindProxy, EntryKind::Proxy},
    {kObjectKindRecordpane, EntryKind::Recordpane},
    {kObjectKindWindow, EntryKind::Window},
};

const KindInfo* KindOfCode(int code) {
  const auto entry = std::ranges::find(kEntryKinds, code, &std::pair<std::uint16_t, EntryKind>::first);
  if (entry == std::end(kEntryKinds)) return nullptr;
  const auto kind = std::ranges::find(kKinds, entry->second, &KindInfo::entryKind);
  return kind == std::end(kKinds) ? nullptr : &*kind;
}

/// The names in the order of the libraries and of their entries; an object in two libraries comes twice.
std::vector<std::string> NamesOfKind(const Runtime& runtime, const KindInfo& kind) {
  const std::string pattern = "\\." + std::string(kind.typeCode) + "$";
  std::vector<std::string> names;
  for (const std::string& library : runtime.libraries) {
    const LibraryFile file(runtime.pool, library);
    const auto entries = file ? file.List(pattern.c_str()) : std::nullopt;
    for (const LibraryFile::Entry& entry : entries.value_or(std::vector<LibraryFile::Entry>{}))
      names.emplace_back(WithoutExtension(entry.name));
  }
  return names;
}

}  // namespace

KW_SIBLING_EXPORT char** WINAPI vm_Ord2126(Runtime* runtime, int kind, int* count) {
  *count = 0;
  const KindInfo* info = runtime ? KindOfCode(kind) : nullptr;
  if (!info) return nullptr;
  const std::vector<std::string> names = NamesOfKind(*runtime, *info);
  std::size_t bytes = names.size() * sizeof(char*);
  for (const std::string& name : names) bytes += name.size() + 1;
  if (names.empty()) return nullptr;

  // The texts follow the pointers in the same block, so that one vm_RtFree frees all.
  auto** pointers = static_cast<char**>(vm_MemAlloc(bytes));
  if (!pointers) return nullptr;
  char* text = reinterpret_cast<char*>(pointers + names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    pointers[i] = text;
    std::memcpy(text, names[i].c_str(), names[i].size() + 1);
    text += names[i].size() + 1;
  }
  *count = static_cast<int>(names.size());
  return pointers;
}
