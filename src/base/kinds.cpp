#include "base/kinds.h"

#include <algorithm>

#include "api/module_exports.h"
#include "base/paths.h"
#include "base/result.h"
#include "base/string_table.h"

namespace {

template <class Matches>
const KindInfo* FindKindIf(Matches matches) {
  const KindInfo* found = std::ranges::find_if(kKinds, matches);
  return found == std::end(kKinds) ? nullptr : found;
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
  if (kind == ObjectKind::Form) kind = ObjectKind::Window;
  if (kind == ObjectKind::Report) kind = ObjectKind::Recordpane;
  return FindKindIf([&](const KindInfo& row) { return row.objectKind == kind; });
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

const KindInfo* FindKindByName(std::string_view name) {
  return FindKindIf([&](const KindInfo& row) { return EqualsNoCase(name, LoadText(row.nameId)); });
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

bool IsSourceExtension(std::string_view extension) {
  return extension.size() == kSourceExtensionStem.size() + 1 &&
         StartsWithNoCase(extension, kSourceExtensionStem);
}

char* WINAPI KL_SetName(char* text, int letter, NamePart part) {
  constexpr std::size_t kExtensionSize = 4;
  Guarded([&] { CopyText({text, kExtensionSize}, NamePartText(static_cast<char>(letter), part)); });
  return text;
}
