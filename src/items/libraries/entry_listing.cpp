#include "items/libraries/entry_listing.h"

#include "base/text.h"
#include "items/list_order.h"

namespace {

struct EntryRole {
  std::uint32_t kind;  ///< A row of `kKinds`.
  bool isSource;
};

/// Commands cut a name at its first ".", so "a.b.win" is of no kind: they would take it for "a.win".
std::optional<EntryRole> RoleOf(std::string_view extension) {
  for (std::uint32_t kind = 0; kind < std::size(kKinds); ++kind) {
    if (EqualsNoCase(extension, kKinds[kind].sourceExtension)) return EntryRole{kind, true};
    if (EqualsNoCase(extension, kKinds[kind].typeCode)) return EntryRole{kind, false};
  }
  return std::nullopt;
}

/// An entry of a kind, with where its name in lower case lies among the others.
struct KeyedEntry {
  EntryRole role;
  std::uint32_t keyStart, keyLength;
  LibraryFile::Entry* entry;
};

/// The entries of a kind, those of one object next to each other in the order of the listing.
std::vector<KeyedEntry> GroupByObject(std::vector<LibraryFile::Entry>& entries, std::string& keys) {
  std::vector<KeyedEntry> keyed;
  keyed.reserve(entries.size());
  for (LibraryFile::Entry& entry : entries) {
    const std::size_t dot = entry.name.find('.');
    if (dot == 0 || dot == kNotFound) continue;
    const auto role = RoleOf(std::string_view(entry.name).substr(dot + 1));
    if (!role) continue;
    const std::size_t start = keys.size();
    keys.resize(start + dot);
    ToLowerIn(std::span(keys).subspan(start), std::string_view(entry.name).substr(0, dot));
    keyed.push_back({*role, static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(dot), &entry});
  }
  const auto key = [&](const KeyedEntry& entry) {
    return std::string_view(keys).substr(entry.keyStart, entry.keyLength);
  };
  std::ranges::stable_sort(keyed, [&](const KeyedEntry& left, const KeyedEntry& right) {
    return left.role.kind != right.role.kind ? left.role.kind < right.role.kind
                                             : ComesFirst(key(left), key(right));
  });
  return keyed;
}

/// Moves the name of the entry, without its extension, and the comment of the source out of the listing.
ListedObject ListedFrom(LibraryFile::Entry& named, LibraryFile::Entry& compiled, LibraryFile::Entry* source) {
  std::string name = std::move(named.name);
  name.resize(name.find('.'));
  const std::int32_t modified = (source ? source : &compiled)->time;
  return {std::move(name), compiled.size, compiled.time, modified,
          source ? std::move(source->comment) : std::string()};
}

}  // namespace

LibraryObjects::LibraryObjects(std::vector<LibraryFile::Entry> entries) {
  std::string keys;
  const std::vector<KeyedEntry> keyed = GroupByObject(entries, keys);
  for (auto first = keyed.begin(); first != keyed.end();) {
    const auto sameObject = [&](const KeyedEntry& entry) {
      return entry.role.kind == first->role.kind && entry.keyLength == first->keyLength &&
             keys.compare(entry.keyStart, entry.keyLength, keys, first->keyStart, first->keyLength) == 0;
    };
    const auto last = std::find_if_not(first, keyed.end(), sameObject);
    // The name is the last compiled entry's, or else the first entry's.
    LibraryFile::Entry* named = first->entry;
    LibraryFile::Entry* compiled = nullptr;
    LibraryFile::Entry* source = nullptr;
    for (auto entry = first; entry != last; ++entry) {
      (entry->role.isSource ? source : compiled) = entry->entry;
      if (!entry->role.isSource) named = entry->entry;
    }
    const KindInfo& kind = kKinds[first->role.kind];
    if (!kind.isCompiled) compiled = source = compiled ? compiled : source;
    if (compiled) objects_[first->role.kind].push_back(ListedFrom(*named, *compiled, source));
    first = last;
  }
  for (std::vector<ListedObject>& listed : objects_)
    SortInListOrder(listed, [](const ListedObject& object) { return object.name; });
}
std::span<const ListedObject> LibraryObjects::OfKind(const KindInfo& kind) const {
  const auto row = static_cast<std::size_t>(&kind - kKinds);
  return row < std::size(kKinds) ? objects_[row] : std::span<const ListedObject>();
}
