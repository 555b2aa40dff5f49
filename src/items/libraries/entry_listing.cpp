#include "items/libraries/entry_listing.h"

#include <unordered_map>

#include "base/text.h"
#include "items/list_order.h"

namespace {

struct StoredObject {
  std::string_view name;
  const LibraryFile::Entry* compiled = nullptr;
  const LibraryFile::Entry* source = nullptr;
};

std::vector<StoredObject> PairEntries(const KindInfo& kind, std::span<const LibraryFile::Entry> entries) {
  std::vector<StoredObject> objects;
  std::unordered_map<std::string, std::size_t> positions;
  for (const LibraryFile::Entry& entry : entries) {
    // Commands cut a name at its first ".", so "a.b.win" is not listed: they would take it for "a.win".
    const std::size_t dot = entry.name.find('.');
    if (dot == 0 || dot == kNotFound) continue;
    const std::string_view name = std::string_view(entry.name).substr(0, dot);
    const std::string_view extension = std::string_view(entry.name).substr(dot + 1);
    const bool isSource = EqualsNoCase(extension, kind.sourceExtension);
    if (!isSource && !EqualsNoCase(extension, kind.typeCode)) continue;

    const auto [position, isNew] = positions.try_emplace(ToLower(name), objects.size());
    StoredObject& object = isNew ? objects.emplace_back(StoredObject{name}) : objects[position->second];
    (isSource ? object.source : object.compiled) = &entry;
    if (!isSource) object.name = name;
  }
  return objects;
}

}  // namespace

std::vector<ListedObject> ObjectsOfKind(const KindInfo& kind, std::span<const LibraryFile::Entry> entries) {
  std::vector<ListedObject> objects;
  for (auto [name, compiled, source] : PairEntries(kind, entries)) {
    if (!kind.isCompiled) compiled = source = compiled ? compiled : source;
    if (!compiled) continue;
    objects.push_back({std::string(name), compiled->size, compiled->time, (source ? source : compiled)->time,
                       source ? source->comment : ""});
  }
  SortInListOrder(objects, [](const ListedObject& object) { return object.name; });
  return objects;
}
