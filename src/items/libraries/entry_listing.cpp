#include "items/libraries/entry_listing.h"

#include <unordered_map>

#include "base/text.h"
#include "items/list_order.h"

namespace {

struct StoredObject {
  LibraryFile::Entry* compiled = nullptr;
  LibraryFile::Entry* source = nullptr;
};

struct EntryRole {
  std::size_t kind;  ///< A row of `kKinds`.
  bool isSource;
};

/// Commands cut a name at its first ".", so "a.b.win" is of no kind: they would take it for "a.win".
std::optional<EntryRole> RoleOf(std::string_view extension) {
  for (std::size_t kind = 0; kind < std::size(kKinds); ++kind) {
    if (EqualsNoCase(extension, kKinds[kind].sourceExtension)) return EntryRole{kind, true};
    if (EqualsNoCase(extension, kKinds[kind].typeCode)) return EntryRole{kind, false};
  }
  return std::nullopt;
}

/// Moves the name of the entry, without its extension, and its comment out of the listing.
ListedObject ListedFrom(LibraryFile::Entry& compiled, LibraryFile::Entry* source) {
  std::string name = std::move(compiled.name);
  name.resize(name.find('.'));
  const std::int32_t modified = (source ? source : &compiled)->time;
  return {std::move(name), compiled.size, compiled.time, modified,
          source ? std::move(source->comment) : std::string()};
}

}  // namespace

LibraryObjects::LibraryObjects(std::vector<LibraryFile::Entry> entries) {
  std::vector<StoredObject> stored[std::size(kKinds)];
  std::unordered_map<std::string, std::size_t> positions[std::size(kKinds)];
  for (LibraryFile::Entry& entry : entries) {
    const std::size_t dot = entry.name.find('.');
    if (dot == 0 || dot == kNotFound) continue;
    const std::string_view name = std::string_view(entry.name).substr(0, dot);
    const auto role = RoleOf(std::string_view(entry.name).substr(dot + 1));
    if (!role) continue;

    std::vector<StoredObject>& objects = stored[role->kind];
    const auto [position, isNew] = positions[role->kind].try_emplace(ToLower(name), objects.size());
    StoredObject& object = isNew ? objects.emplace_back() : objects[position->second];
    (role->isSource ? object.source : object.compiled) = &entry;
  }

  for (std::size_t kind = 0; kind < std::size(kKinds); ++kind) {
    std::vector<ListedObject>& listed = objects_[kind];
    listed.reserve(stored[kind].size());
    for (auto [compiled, source] : stored[kind]) {
      if (!kKinds[kind].isCompiled) compiled = source = compiled ? compiled : source;
      if (compiled) listed.push_back(ListedFrom(*compiled, source));
    }
    SortInListOrder(listed, [](const ListedObject& object) { return object.name; });
  }
}

std::span<const ListedObject> LibraryObjects::OfKind(const KindInfo& kind) const {
  const auto row = static_cast<std::size_t>(&kind - kKinds);
  return row < std::size(kKinds) ? objects_[row] : std::span<const ListedObject>();
}
