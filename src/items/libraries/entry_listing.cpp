#include "items/libraries/entry_listing.h"

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <optional>

#include "base/heap_blocks.h"
#include "base/text.h"
#include "items/libraries/library_reader.h"
#include "items/list_order.h"

namespace {

constexpr bool IsLowerCase(std::string_view text) {
  return std::ranges::none_of(text, [](char letter) { return letter >= 'A' && letter <= 'Z'; });
}

constexpr std::size_t kExtensionLength = kKinds[0].typeCode.size();

// So an extension lowered once compares with them as it would without regard to case.
static_assert(std::ranges::all_of(kKinds, [](const KindInfo& kind) {
  return IsLowerCase(kind.sourceExtension) && IsLowerCase(kind.typeCode) &&
         kind.sourceExtension.size() == kExtensionLength && kind.typeCode.size() == kExtensionLength;
}));

/// The letters of an extension as one number, which compares without a call: every entry's is compared.
constexpr std::uint32_t PackedExtension(std::string_view extension) {
  std::uint32_t packed = 0;
  for (const char letter : extension) packed = packed << CHAR_BIT | static_cast<unsigned char>(letter);
  return packed;
}
static_assert(kExtensionLength * CHAR_BIT <= 32, "an extension packs into a number");

struct PackedKind {
  std::uint32_t source, compiled;
};

/// In the order of `kKinds`.
constexpr auto kPackedKinds = [] {
  std::array<PackedKind, std::size(kKinds)> packed{};
  for (std::size_t kind = 0; kind < packed.size(); ++kind)
    packed[kind] = {PackedExtension(kKinds[kind].sourceExtension), PackedExtension(kKinds[kind].typeCode)};
  return packed;
}();

struct Role {
  std::uint32_t kind;  ///< A row of `kKinds`.
  bool isSource;
};

// Commands cut a name at its first ".", so "a.b.win" is of no kind: they would take it for "a.win".
std::optional<Role> RoleOf(std::string_view extension) {
  if (extension.size() != kExtensionLength) return std::nullopt;
  char lowered[kExtensionLength];
  const std::uint32_t key = PackedExtension(ToLowerIn(lowered, extension));
  for (std::uint32_t kind = 0; kind < kPackedKinds.size(); ++kind) {
    if (key == kPackedKinds[kind].source) return Role{kind, true};
    if (key == kPackedKinds[kind].compiled) return Role{kind, false};
  }
  return std::nullopt;
}

/// An object of a kind, from the entries of the listing that have come so far.
struct Gathered {
  struct Entry {
    std::uint32_t size;
    std::int32_t time;
    std::string_view comment;  ///< Empty where no listing shows it.
  };

  std::string_view name;  ///< Of the last compiled entry, or else of the first entry.
  std::string_view key;   ///< The name in lower case, which every entry of the object shares.
  std::size_t hash;       ///< Of the key.
  std::uint32_t kind;
  std::optional<Entry> compiled, source;  ///< The last of each.

  bool IsListed() const { return compiled || !kKinds[kind].isCompiled; }

  ListedObject Listed() const {
    // An object that is not compiled has one entry for both.
    const Entry& made = compiled ? *compiled : *source;
    const Entry* written = kKinds[kind].isCompiled ? (source ? &*source : nullptr) : &made;
    return {std::string(name), made.size, made.time, (written ? *written : made).time,
            written ? written->comment : std::string_view()};
  }
};

/// The objects gathered so far, in blocks that never move and that the heap gives again once they go.
class GatheredObjects {
 public:
  Gathered& Add(const Gathered& object) {
    if (count_ % kPerBlock == 0) blocks_.push_back(std::make_unique<Gathered[]>(kPerBlock));
    Gathered& added = blocks_.back()[count_ % kPerBlock] = object;
    ++count_;
    return added;
  }

  std::size_t size() const { return count_; }

  /// In the order in which they were added.
  template <class Visit>
  void ForEach(Visit visit) {
    for (std::size_t at = 0; at < count_; ++at) visit(blocks_[at / kPerBlock][at % kPerBlock]);
  }

 private:
  static constexpr std::size_t kPerBlock = kSharedBlockBytes / sizeof(Gathered);

  std::vector<std::unique_ptr<Gathered[]>> blocks_;
  std::size_t count_ = 0;
};

/// Sorts the entries of a listing out by object, as they come: one look-up an entry in a table of the
/// objects, where a sort of the entries would take many comparisons each. The objects and their names stay
/// where they were put, so the table grows without moving them.
class EntryGathering {
 public:
  explicit EntryGathering(TextBlocks& comments) : comments_(comments) {}

  void Note(const LibDirRecord& entry) {
    const std::string_view name = TextOf(entry.name);
    const std::size_t dot = name.find('.');
    if (dot == 0 || dot == kNotFound) return;
    const auto role = RoleOf(name.substr(dot + 1));
    if (!role) return;

    const std::string_view stem = name.substr(0, dot);
    const auto [object, isNew] = ObjectOf(role->kind, stem);
    // A name in lower case is its own key.
    if (isNew || !role->isSource) object.name = object.key == stem ? object.key : names_.Add(stem);
    // Only a source tells the comment of a compiled object.
    const bool showsComment = role->isSource || !kKinds[role->kind].isCompiled;
    (role->isSource ? object.source : object.compiled) = Gathered::Entry{
        entry.size, entry.time, showsComment ? comments_.Add(TextOf(entry.comment)) : std::string_view()};
  }

  GatheredObjects& objects() { return objects_; }

 private:
  static constexpr std::size_t kFirstSlots = 256;

  std::pair<Gathered&, bool> ObjectOf(std::uint32_t kind, std::string_view stem) {
    lowered_.resize(stem.size());
    const std::string_view key = ToLowerIn(lowered_, stem);
    const std::size_t hash = std::hash<std::string_view>{}(key);
    for (std::size_t slot = Home(hash); table_[slot]; slot = Next(slot)) {
      Gathered& object = *table_[slot];
      if (object.hash == hash && object.kind == kind && object.key == key) return {object, false};
    }
    // The table is kept at most half full, so that a look-up mostly ends at its first slot.
    if (2 * (objects_.size() + 1) > table_.size()) Grow();
    Gathered& added = objects_.Add({.key = names_.Add(key), .hash = hash, .kind = kind});
    Place(added);
    return {added, true};
  }

  /// Where a look-up of the hash starts.
  std::size_t Home(std::size_t hash) const { return hash & (table_.size() - 1); }
  /// The slot after `slot`, around the end of the table.
  std::size_t Next(std::size_t slot) const { return (slot + 1) & (table_.size() - 1); }

  void Grow() {
    std::vector<Gathered*> larger(2 * table_.size());
    std::swap(table_, larger);
    objects_.ForEach([&](Gathered& object) { Place(object); });
  }

  void Place(Gathered& object) {
    std::size_t slot = Home(object.hash);
    while (table_[slot]) slot = Next(slot);
    table_[slot] = &object;
  }

  TextBlocks& comments_;
  TextBlocks names_;
  GatheredObjects objects_;
  std::vector<Gathered*> table_ = std::vector<Gathered*>(kFirstSlots);
  std::string lowered_;
};

}  // namespace

LibraryObjects::LibraryObjects(const LibraryReader& library) {
  if (!library.isOpen()) return;
  EntryGathering gathering(*comments_);
  library.ListEntries([&](const LibDirRecord& entry) { gathering.Note(entry); });

  std::array<std::vector<const Gathered*>, std::size(kKinds)> ofKind;
  {
    std::array<std::size_t, std::size(kKinds)> counts{};
    gathering.objects().ForEach([&](const Gathered& object) { counts[object.kind] += object.IsListed(); });
    for (std::size_t kind = 0; kind < ofKind.size(); ++kind) ofKind[kind].reserve(counts[kind]);
  }
  gathering.objects().ForEach([&](const Gathered& object) {
    if (object.IsListed()) ofKind[object.kind].push_back(&object);
  });

  for (std::size_t kind = 0; kind < ofKind.size(); ++kind) {
    std::vector<const Gathered*>& listed = ofKind[kind];
    // Names that sort alike come in the order of their letters in lower case.
    SortInListOrder(
        listed, [](const Gathered* object) { return object->name; },
        [&](std::size_t left, std::size_t right) {
          return ComesFirst(listed[left]->key, listed[right]->key);
        });
    objects_[kind].reserve(listed.size());
    for (const Gathered* object : listed) objects_[kind].push_back(object->Listed());
  }
}

std::span<const ListedObject> LibraryObjects::OfKind(const KindInfo& kind) const {
  const auto row = static_cast<std::size_t>(&kind - kKinds);
  return row < std::size(kKinds) ? objects_[row] : std::span<const ListedObject>();
}
