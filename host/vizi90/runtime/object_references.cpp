// Which objects of the library list an object refers to: every name in its source that is the name of one,
// in the order in which the source first names them. Statements are not parsed; a name in a comment or a
// string counts as well, as the name of a Recordpane does in a string.

#include <algorithm>
#include <cctype>
#include <deque>

#include "base/result.h"
#include "host/vizi90/runtime.h"
#include "host/vizi90/runtime/class_registry.h"
#include "host/vizi90/runtime/stored_object.h"
#include "platform/object_references.h"

using namespace host;

namespace {

struct ReferenceKind {
  ObjectKind kind;
  std::uint32_t code;
};

constexpr ReferenceKind kReferenceKinds[] = {
    {ObjectKind::Application, kObjectKindApplication},
    {ObjectKind::Window, kObjectKindWindow},
    {ObjectKind::Menu, kObjectKindMenu},
    {ObjectKind::UserObject, kObjectKindUserObject},
    {ObjectKind::Function, kObjectKindFunction},
    {ObjectKind::Structure, kObjectKindStructure},
    {ObjectKind::Recordpane, kObjectKindRecordpane},
    {ObjectKind::Proxy, kObjectKindProxy},
    {ObjectKind::Query, kReferenceQuery},
    {ObjectKind::Pipeline, kReferencePipeline},
};

const ReferenceKind* ReferenceKindOf(ObjectKind kind) {
  const auto* row = std::ranges::find(kReferenceKinds, kind, &ReferenceKind::kind);
  return row != std::end(kReferenceKinds) ? row : nullptr;
}

/// The objects of the library list by name, the first of each name.
NoCaseMap<StoredObject> ObjectsOf(const Runtime& runtime) {
  NoCaseMap<StoredObject> objects;
  for (const std::string& path : runtime.libraries) {
    const LibraryFile library(runtime.pool, path);
    const auto entries = library ? library.List() : std::nullopt;
    for (const LibraryFile::Entry& entry : entries.value_or(std::vector<LibraryFile::Entry>{}))
      if (const auto object = StoredObject::Named(path, entry.name);
          object && ReferenceKindOf(object->kind->objectKind))
        objects.try_emplace(object->name, *object);
  }
  return objects;
}

bool IsNamePart(char byte) { return std::isalnum(static_cast<unsigned char>(byte)) || byte == '_'; }

/// The list and the texts that its records point to, handed out as its first part.
struct ReferenceSet : ObjectReferences {
  Runtime* runtime = nullptr;
  std::deque<std::string> texts;
  std::deque<ObjectReference> records;
};

/// The source of the object of that kind code; of the first kind that has one for another code.
std::optional<std::string> SourceOf(const Runtime& runtime, std::string_view library, std::string_view name,
                                    std::uint32_t code) {
  const auto* row = std::ranges::find(kReferenceKinds, code, &ReferenceKind::code);
  for (const KindInfo& kind : kKinds)
    if (row == std::end(kReferenceKinds) || kind.objectKind == row->kind)
      if (auto source = StoredObject{std::string(library), std::string(name), &kind}.ReadSource(runtime.pool))
        return source;
  return std::nullopt;
}

ReferenceSet* ReferencesOf(Runtime& runtime, std::string_view library, std::string_view name,
                           std::uint32_t code) {
  const std::optional<std::string> source = SourceOf(runtime, library, name, code);
  if (!source) return nullptr;
  const NoCaseMap<StoredObject> objects = ObjectsOf(runtime);

  auto set = std::make_unique<ReferenceSet>();
  set->runtime = &runtime;
  NoCaseMap<ObjectReference*> named;
  std::string previous;
  for (std::size_t at = 0; at < source->size();) {
    if (!IsNamePart((*source)[at])) {
      ++at;
      continue;
    }
    const std::size_t end =
        std::find_if_not(source->begin() + at, source->end(), IsNamePart) - source->begin();
    std::string word = source->substr(at, end - at);
    at = end;
    const bool isAncestor = EqualsNoCase(previous, "from");
    previous = word;
    const auto object = objects.find(word);
    if (object == objects.end() || EqualsNoCase(word, name)) continue;
    auto [known, isNew] = named.try_emplace(word, nullptr);
    if (isNew) {
      const StoredObject& stored = object->second;
      known->second = &set->records.emplace_back(ObjectReference{
          set->texts.emplace_back(stored.library).c_str(), set->texts.emplace_back(stored.name).c_str(), 0,
          ReferenceKindOf(stored.kind->objectKind)->code, 0});
    }
    if (!isAncestor) known->second->isUsed = 1;
  }
  if (set->records.empty()) return nullptr;
  set->references = vm_ListCreate(runtime.pool, 0);
  for (ObjectReference& record : set->records)
    if (!set->references || !vm_ListAppend(set->references, &record)) {
      vm_ListDestroy(set->references);
      return nullptr;
    }
  return set.release();
}

}  // namespace

KW_SIBLING_EXPORT ObjectReferences* WINAPI vm_Ord2365(Runtime* runtime, const char* library, const char* name,
                                                      int kind) {
  if (!runtime) return nullptr;
  return Guarded<ObjectReferences*>(nullptr, [&] {
    return ReferencesOf(*runtime, TextOf(library), TextOf(name), static_cast<std::uint32_t>(kind));
  });
}

KW_SIBLING_EXPORT void WINAPI vm_Ord2276(Runtime*, ObjectReferences* references) {
  if (!references) return;
  auto* set = static_cast<ReferenceSet*>(references);
  vm_ListDestroy(set->references);
  delete set;
}

KW_SIBLING_EXPORT const void* WINAPI vm_Ord2312(Runtime* runtime, TypeId type) {
  return runtime && IsClass(type) ? ClassesOf(*runtime).Class(*runtime, type) : nullptr;
}
