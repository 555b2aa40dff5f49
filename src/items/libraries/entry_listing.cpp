#include "items/libraries/entry_listing.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>

#include "base/text.h"
#include "items/libraries/library_reader.h"
#include "items/list_order.h"

LibraryObjects::LibraryObjects(const LibraryReader& library) {
  if (!library.isOpen()) return;
  library.ListEntries([&](const LibDirRecord& entry) { Note(entry); });
  comments_->shrink_to_fit();  // The objects' comments point into it from here on, and may keep it long.

  // Each kind's objects are at most its entries, so their lists take their room once.
  std::array<std::size_t, std::size(kKinds)> entriesOfKind{};
  for (const Noted& entry : noted_) ++entriesOfKind[entry.role.kind];
  for (std::size_t kind = 0; kind < std::size(kKinds); ++kind) objects_[kind].reserve(entriesOfKind[kind]);

  for (const Group& group : GroupByObject()) {
    const Noted& named = noted_[group.named];
    const Noted* compiled = group.compiled ? &noted_[*group.compiled] : nullptr;
    const Noted* source = group.source ? &noted_[*group.source] : nullptr;
    if (!kKinds[named.role.kind].isCompiled) compiled = source = compiled ? compiled : source;
    if (compiled) ListObject(named, *compiled, source);
  }
  // Names that sort alike come in the order of their letters in lower case.
  for (std::vector<ListedObject>& listed : objects_) {
    SortInListOrder(
        listed, [](const ListedObject& object) { return object.name; },
        [&](std::size_t left, std::size_t right) {
          return ComesFirst(ToLower(listed[left].name), ToLower(listed[right].name));
        });
  }
  // What the listing said is not needed beyond this.
  stems_ = keys_ = {};
  noted_ = {};
}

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

}  // namespace

// Commands cut a name at its first ".", so "a.b.win" is of no kind: they would take it for "a.win".
std::optional<LibraryObjects::Role> LibraryObjects::RoleOf(std::string_view extension) {
  if (extension.size() != kExtensionLength) return std::nullopt;
  char lowered[kExtensionLength];
  const std::uint32_t key = PackedExtension(ToLowerIn(lowered, extension));
  for (std::uint32_t kind = 0; kind < kPackedKinds.size(); ++kind) {
    if (key == kPackedKinds[kind].source) return Role{kind, true};
    if (key == kPackedKinds[kind].compiled) return Role{kind, false};
  }
  return std::nullopt;
}

void LibraryObjects::Note(const LibDirRecord& entry) {
  const std::string_view name = TextOf(entry.name);
  const std::size_t dot = name.find('.');
  if (dot == 0 || dot == kNotFound) return;
  const auto role = RoleOf(name.substr(dot + 1));
  if (!role) return;

  const std::string_view stem = name.substr(0, dot), comment = TextOf(entry.comment);
  const std::size_t stemStart = stems_.size(), commentStart = comments_->size();
  stems_.append(stem);
  keys_.resize(stems_.size());
  ToLowerIn(std::span(keys_).subspan(stemStart), stem);
  comments_->append(comment);
  noted_.push_back({*role, static_cast<std::uint32_t>(stemStart), static_cast<std::uint32_t>(stem.size()),
                    static_cast<std::uint32_t>(commentStart), static_cast<std::uint32_t>(comment.size()),
                    entry.time, entry.size});
}

std::vector<LibraryObjects::Group> LibraryObjects::GroupByObject() const {
  // An open table of places in `groups`, more than twice as large as the entries, so that a look-up mostly
  // ends at its first slot. The names of an object's entries differ in their kinds at most.
  constexpr std::uint32_t kFree = UINT32_MAX;
  std::vector<std::uint32_t> table(std::bit_ceil(2 * noted_.size() + 1), kFree);
  const std::size_t mask = table.size() - 1;
  std::vector<Group> groups;
  groups.reserve(noted_.size());
  for (std::uint32_t place = 0; place < noted_.size(); ++place) {
    const Noted& entry = noted_[place];
    const std::string_view key = Key(entry);
    const std::size_t hash = std::hash<std::string_view>{}(key);
    std::size_t slot = hash & mask;
    for (; table[slot] != kFree; slot = (slot + 1) & mask) {
      const Noted& first = noted_[groups[table[slot]].named];
      if (first.role.kind == entry.role.kind && Key(first) == key) break;
    }
    if (table[slot] == kFree) {
      table[slot] = static_cast<std::uint32_t>(groups.size());
      groups.push_back({place});
    }
    Group& group = groups[table[slot]];
    if (entry.role.isSource) {
      group.source = place;
    } else {
      group.compiled = place;
      group.named = place;
    }
  }
  return groups;
}

void LibraryObjects::ListObject(const Noted& named, const Noted& compiled, const Noted* source) {
  const std::string_view comment =
      source ? std::string_view(*comments_).substr(source->commentStart, source->commentLength) : "";
  objects_[named.role.kind].push_back(
      {std::string(std::string_view(stems_).substr(named.stemStart, named.stemLength)), compiled.size,
       compiled.time, (source ? source : &compiled)->time, comment});
}

std::string_view LibraryObjects::Key(const Noted& entry) const {
  return std::string_view(keys_).substr(entry.stemStart, entry.stemLength);
}

std::span<const ListedObject> LibraryObjects::OfKind(const KindInfo& kind) const {
  const auto row = static_cast<std::size_t>(&kind - kKinds);
  return row < std::size(kKinds) ? objects_[row] : std::span<const ListedObject>();
}
