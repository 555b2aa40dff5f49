#include "base/kinds.h"

#include <algorithm>
#include <array>

#include "api/module_exports.h"
#include "base/paths.h"
#include "base/result.h"
#include "base/string_table.h"

namespace {

template <class Row, std::size_t kCount, class Matches>
const Row* FindRow(const Row (&rows)[kCount], Matches matches) {
  const Row* found = std::ranges::find_if(rows, matches);
  return found == std::end(rows) ? nullptr : found;
}

template <class Matches>
const KindInfo* FindKindIf(Matches matches) {
  return FindRow(kKinds, matches);
}

std::string NamePartText(char letter, NamePart part) {
  switch (part) {
    case NamePart::TypeCode: {
      const KindInfo* kind = FindKindByLetter(letter);
      return std::string(kind ? kind->typeCode : "");
    }
    case NamePart::PrintExtension: return {'p', 'r', letter};
    case NamePart::SourceExtension: return std::string(kSourceExtensionStem).append(1, letter);
    case NamePart::BinaryExtension: return std::string(kBinaryExtension);
  }
  return {};
}

}  // namespace

const KindInfo* FindKind(ObjectKind kind) {
  if (const KindAlias* alias = FindAlias(kind)) kind = alias->storedAs;
  return FindKindIf([&](const KindInfo& row) { return row.objectKind == kind; });
}

const KindAlias* FindAlias(ObjectKind kind) {
  return FindRow(kKindAliases, [&](const KindAlias& alias) { return alias.objectKind == kind; });
}

const KindAlias* FindAliasByName(std::string_view name) {
  return FindRow(kKindAliases,
                 [&](const KindAlias& alias) { return EqualsNoCase(name, LoadText(alias.nameId)); });
}

const KindAlias* AliasOf(const KindInfo& kind) {
  return FindRow(kKindAliases, [&](const KindAlias& alias) { return alias.storedAs == kind.objectKind; });
}

const KindInfo* FindKind(EntryKind kind) {
  return FindKindIf([&](const KindInfo& row) { return row.entryKind == kind; });
}

const KindInfo* FindKindByLetter(char letter) {
  return FindKindIf([&](const KindInfo& row) { return row.letter() == letter; });
}

const KindInfo* FindKindByLibraryType(int libraryType) {
  if (libraryType == kNoLibraryType) return nullptr;
  return FindKindIf([&](const KindInfo& row) { return row.libraryType == libraryType; });
}

namespace {

/// The kinds' names, which tell the type of every item, read from the module's string table once, without a
/// block of the heap.
class KindNames {
 public:
  KindNames() {
    for (std::size_t row = 0; row < std::size(kKinds); ++row)
      lengths_[row] = LoadTextIn(names_[row], kKinds[row].nameId).size();
  }

  bool Names(const KindInfo& kind, std::string_view name) const {
    const std::size_t row = &kind - kKinds;
    return EqualsNoCase(name, std::string_view(names_[row].data(), lengths_[row]));
  }

 private:
  std::array<std::array<char, MAX_PATH>, std::size(kKinds)> names_{};
  std::array<std::size_t, std::size(kKinds)> lengths_{};
};

}  // namespace

const KindInfo* FindKindByName(std::string_view name) {
  static const KindNames names;
  return FindKindIf([&](const KindInfo& row) { return names.Names(row, name); });
}

const KindInfo* KindOfObjectName(std::string_view name) {
  const std::string_view extension = ExtensionOf(name);
  return FindKindIf([&](const KindInfo& row) { return EqualsNoCase(extension, row.typeCode); });
}

const KindInfo* KindOfSourceName(std::string_view name) {
  const std::string_view extension = ExtensionOf(name);
  return FindKindIf([&](const KindInfo& row) { return EqualsNoCase(extension, row.sourceExtension); });
}

const KindInfo* KindOfEntryName(std::string_view name) {
  const KindInfo* kind = KindOfSourceName(name);
  return kind ? kind : KindOfObjectName(name);
}

std::string_view SourceExtensionOf(ObjectKind kind) {
  const KindInfo* row = FindKind(kind);
  return (row ? row : FindKind(ObjectKind::Window))->sourceExtension;
}

char* WINAPI KL_SetName(char* text, int letter, NamePart part) {
  constexpr std::size_t kExtensionSize = 4;
  Guarded([&] { CopyText({text, kExtensionSize}, NamePartText(static_cast<char>(letter), part)); });
  return text;
}
