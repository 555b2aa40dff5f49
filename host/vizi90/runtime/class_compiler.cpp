// Compiles an object's source into a list of its types and scripts. Statements are not looked into.

#include <algorithm>

#include "base/pool.h"
#include "host/vizi90/runtime/source_outline.h"
#include "host/vizi90/runtime/stored_object.h"

namespace host {
namespace {

enum class Depth { Declarations, Everything };

std::optional<SourceError> CheckAncestors(const Runtime& runtime, const StoredObject& object,
                                          const SourceOutline& outline) {
  NoCaseSet ownTypes;
  for (const TypeHeader& type : outline.types) {
    const bool isKnown = IsSystemClass(type.ancestor) || ownTypes.contains(type.ancestor) ||
                         object.FindCompiled(runtime, type.ancestor);
    if (!isKnown) return SourceError{type.line, "Unknown ancestor: " + type.ancestor};
    ownTypes.insert(type.name);
  }

  const auto ancestors = object.Ancestors(runtime);
  if (!ancestors.empty() && EqualsNoCase(ancestors.back().name, object.name))
    return SourceError{outline.globalType()->line, "The object inherits from itself"};
  return std::nullopt;
}

std::string CompiledForm(const SourceOutline& outline, Depth depth) {
  std::string compiled = Format("%s%d\n", std::string(kCompiledHeader), kCompiledFormat);
  for (const SourceSection& section : outline.sections) {
    const bool isWanted = depth == Depth::Everything ? section.kind != SectionKind::Declarations
                                                     : section.kind == SectionKind::Type;
    if (!isWanted) continue;
    const std::string header(section.text.substr(0, section.text.find_first_of(";\r\n")));
    compiled += Format("%s [%zx]\n", header, std::hash<std::string_view>()(section.text));
  }
  return compiled;
}

std::optional<SourceError> CompileObject(const Runtime& runtime, const StoredObject& object, Depth depth) {
  const auto source = object.ReadSource(runtime.pool);
  if (!source) return SourceError{0, "The source cannot be read"};

  const SourceOutline outline = ReadOutline(*source);
  if (outline.error) return outline.error;
  if (!outline.globalType()) return SourceError{1, "The source declares no global type"};
  if (depth == Depth::Everything)
    if (auto error = CheckAncestors(runtime, object, outline)) return error;

  LibraryFile library(runtime.pool, object.library, LibraryAccess::ReadWrite);
  const auto info = library ? library.Info(object.sourceEntry()) : std::nullopt;
  if (!info || !library.Write(object.compiledEntry(), CompiledForm(outline, depth), info->comment))
    return SourceError{0, "The library cannot be written"};
  return std::nullopt;
}

int Compile(Runtime* runtime, const char* library, const char* entry, Depth depth) {
  if (!runtime) return 0;
  runtime->compiler.settingsOfLastCompile = runtime->compiler.settings;
  const auto object = StoredObject::Named(library, entry);
  const auto error =
      object ? CompileObject(*runtime, *object, depth) : SourceError{0, "Unknown kind of object"};
  if (error) runtime->compiler.Add(library, entry, error->line, error->text);
  return !error;
}

/// The header lines of the items that descend from one that the ancestor does not have.
std::vector<int> OrphanedItems(const Runtime& runtime, const StoredObject& object,
                               const SourceOutline& outline) {
  std::vector<int> lines;
  for (const TypeHeader& type : outline.types) {
    const auto ancestor =
        type.inheritedItem.empty() ? std::nullopt : object.FindCompiled(runtime, type.ancestor);
    const auto source = ancestor ? ancestor->ReadSource(runtime.pool) : std::nullopt;
    if (source && !std::ranges::count(ReadOutline(*source).types, type.inheritedItem, &TypeHeader::name))
      lines.push_back(type.line);
  }
  return lines;
}

bool HasOrphanedItems(const Runtime& runtime, const StoredObject& object) {
  const std::string source = object.ReadSource(runtime.pool).value_or("");
  return !OrphanedItems(runtime, object, ReadOutline(source)).empty();
}

/// An item's scripts follow its type.
std::string WithoutItems(const SourceOutline& outline, const std::vector<int>& headerLines) {
  std::string source;
  bool isDropped = false;
  for (const SourceSection& section : outline.sections) {
    if (section.kind != SectionKind::Event && section.kind != SectionKind::Declarations)
      isDropped = std::ranges::count(headerLines, section.firstLine) != 0;
    if (!isDropped) source += section.text;
  }
  return source;
}

}  // namespace
}  // namespace host

using namespace host;

KW_SIBLING_EXPORT int WINAPI vm_CompileEntryDecls(Runtime* runtime, const char* library, const char* entry) {
  return Compile(runtime, library, entry, Depth::Declarations);
}

KW_SIBLING_EXPORT int WINAPI vm_CompileEntry(Runtime* runtime, const char* library, const char* entry) {
  return Compile(runtime, library, entry, Depth::Everything);
}

KW_SIBLING_EXPORT int WINAPI vm_CompileLibEntry(Runtime* runtime, const char* library, const char* entry,
                                                UINT) {
  return vm_CompileEntry(runtime, library, entry);
}

KW_SIBLING_EXPORT InheritanceState WINAPI vm_CheckInheritance(Runtime* runtime, const char* library,
                                                              const char* entry, BOOL withAncestors) {
  const auto object = StoredObject::Named(library, entry);
  if (!object || object->kind->objectKind != ObjectKind::Menu) return InheritanceState::Sound;
  if (withAncestors)
    for (const StoredObject& ancestor : object->Ancestors(*runtime))
      if (HasOrphanedItems(*runtime, ancestor)) return InheritanceState::AncestorUnsound;
  return HasOrphanedItems(*runtime, *object) ? InheritanceState::OrphanedItems : InheritanceState::Sound;
}

KW_SIBLING_EXPORT BOOL WINAPI vm_RepairInheritance(Runtime* runtime, const char* library, const char* entry) {
  const auto object = StoredObject::Named(library, entry);
  const auto source = object ? object->ReadSource(runtime->pool) : std::nullopt;
  if (!source) return FALSE;
  const SourceOutline outline = ReadOutline(*source);
  const std::string repaired = WithoutItems(outline, OrphanedItems(*runtime, *object, outline));

  LibraryFile file(runtime->pool, library, LibraryAccess::ReadWrite);
  const auto info = file ? file.Info(object->sourceEntry()) : std::nullopt;
  return info && file.Write(info->name, repaired, info->comment);
}

KW_SIBLING_EXPORT char** WINAPI vm_Ord2254(Runtime* runtime, const char* source, UINT size,
                                           SourceSectionInfo** sections, UINT* count, UINT flags) {
  // The size counts the zero that ends the text.
  const SourceOutline outline = ReadOutline({source, size && !source[size - 1] ? size - 1 : size});
  *count = static_cast<UINT>(outline.sections.size());
  *sections = nullptr;
  if (*count == 0) return nullptr;

  const bool inSource = (flags & kSectionsInSource) != 0;
  return Guarded<char**>(nullptr, [&] {
    auto infos = MakeInPool<SourceSectionInfo>(runtime->pool, *count);
    auto texts = MakeInPool<char*>(runtime->pool, *count);
    std::vector<PoolPtr<char>> copies;
    for (UINT i = 0; i < *count; ++i) {
      const SourceSection& section = outline.sections[i];
      infos.get()[i] = {section.kind, UINT(section.firstLine), UINT(section.lineCount)};
      if (inSource)
        texts.get()[i] = const_cast<char*>(section.text.data());
      else
        copies.push_back(MakePoolText(runtime->pool, section.text));
    }
    if (!inSource) std::ranges::transform(copies, texts.get(), &PoolPtr<char>::release);
    *sections = infos.release();
    return texts.release();
  });
}
