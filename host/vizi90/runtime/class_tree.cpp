// The inheritance of one kind of class: every compiled object of the kind in the library list, read from its
// source, under the built-in classes that they start from.

#include <algorithm>
#include <cstring>

#include "base/result.h"
#include "host/vizi90/runtime/class_registry.h"
#include "host/vizi90/runtime/source_outline.h"
#include "host/vizi90/runtime/stored_object.h"
#include "platform/class_hierarchy.h"
#include "platform/vm_classes.h"

using namespace host;

namespace {

/// Built-in classes have numbers of their own, which tell them apart from the application's.
constexpr std::uint16_t kFirstSystemClass = 0x8000;
constexpr char kSystemModule[] = "vizi90.dll";

struct ClassOfKind {
  std::string name;
  std::string ancestor;
};

const KindInfo* KindOfCode(int code) {
  const ObjectKind kind = code == kWindowClasses       ? ObjectKind::Window
                          : code == kUserObjectClasses ? ObjectKind::UserObject
                          : code == kMenuClasses       ? ObjectKind::Menu
                                                       : ObjectKind{-1};
  const auto* row = std::ranges::find(kKinds, kind, &KindInfo::objectKind);
  return row != std::end(kKinds) ? row : nullptr;
}

/// The first of each name, in the order of the library list.
std::vector<ClassOfKind> ClassesOf(const Runtime& runtime, const KindInfo& kind) {
  std::vector<ClassOfKind> classes;
  NoCaseSet seen;
  for (const std::string& path : runtime.libraries) {
    const LibraryFile library(runtime.pool, path);
    const auto entries =
        library ? library.List((".*\\." + std::string(kind.typeCode) + "$").c_str()) : std::nullopt;
    for (const LibraryFile::Entry& entry : entries.value_or(std::vector<LibraryFile::Entry>{})) {
      const std::string name(WithoutExtension(entry.name));
      if (!seen.insert(name).second) continue;
      const auto source = library.Read(name + "." + std::string(kind.sourceExtension));
      const SourceOutline outline = ReadOutline(source.value_or(""));
      const TypeHeader* type = outline.globalType();
      classes.push_back({name, type ? type->ancestor : ""});
    }
  }
  return classes;
}

}  // namespace

KW_SIBLING_EXPORT ClassNode* WINAPI vm_Ord2352(Runtime* runtime, int* count, int code) {
  *count = 0;
  const KindInfo* kind = runtime ? KindOfCode(code) : nullptr;
  if (!kind) return nullptr;
  return Guarded<ClassNode*>(nullptr, [&] {
    std::vector<ClassOfKind> classes = ClassesOf(*runtime, *kind);
    // The built-in ancestors come first, so that every ancestor precedes its descendants.
    std::vector<std::string> systemClasses;
    for (const ClassOfKind& found : classes)
      if (IsSystemClass(ToLower(found.ancestor)) &&
          std::ranges::none_of(systemClasses,
                               [&](const std::string& name) { return EqualsNoCase(name, found.ancestor); }))
        systemClasses.push_back(found.ancestor);
    std::vector<ClassOfKind> ordered;
    for (const std::string& name : systemClasses) ordered.push_back({name, ""});
    NoCaseMap<std::size_t> indexOf;
    // An ancestor of the application is placed before its descendants.
    std::vector<bool> placed(classes.size());
    NoCaseMap<std::size_t> classIndex;
    for (std::size_t i = 0; i < classes.size(); ++i) classIndex.emplace(classes[i].name, i);
    const auto place = [&](auto& self, std::size_t i, int depth) -> void {
      if (placed[i] || depth > static_cast<int>(classes.size())) return;
      placed[i] = true;
      if (const auto parent = classIndex.find(classes[i].ancestor); parent != classIndex.end())
        self(self, parent->second, depth + 1);
      ordered.push_back(classes[i]);
    };
    for (std::size_t i = 0; i < classes.size(); ++i) place(place, i, 0);
    for (std::size_t i = 0; i < ordered.size(); ++i) indexOf.emplace(ordered[i].name, i);

    std::size_t size = ordered.size() * sizeof(ClassNode);
    for (const ClassOfKind& node : ordered) size += node.name.size() + 1;
    auto* nodes = static_cast<ClassNode*>(vm_MemAlloc(size));
    if (!nodes) return static_cast<ClassNode*>(nullptr);
    char* text = reinterpret_cast<char*>(nodes + ordered.size());
    for (std::size_t i = 0; i < ordered.size(); ++i) {
      const bool isSystem = i < systemClasses.size();
      const auto parent = indexOf.find(ordered[i].ancestor);
      const std::uint16_t number = static_cast<std::uint16_t>(isSystem ? kFirstSystemClass + i : i + 1);
      nodes[i] = {
          text, number,
          parent != indexOf.end() && parent->second < i ? std::uint32_t(parent->second) : kNoParentNode};
      text = std::copy_n(ordered[i].name.c_str(), ordered[i].name.size() + 1, text);
    }
    *count = static_cast<int>(ordered.size());
    return nodes;
  });
}

KW_SIBLING_EXPORT void WINAPI vm_Ord2353(Runtime*, ClassNode* nodes, int) { vm_MemFree(nodes); }

// The number is that of the hierarchy of a kind, or the handle of a class that the run time looked up.
KW_SIBLING_EXPORT const char* WINAPI vm_ClassGetModuleName(Runtime*, std::uint16_t classNumber) {
  return classNumber >= kFirstSystemClass || classNumber == ClassRegistry::kSystemHandle ? kSystemModule
                                                                                         : nullptr;
}

KW_SIBLING_EXPORT const char* WINAPI vm_Ord2206(Runtime* runtime, TypeId type) {
  return vm_ClassGetName(runtime, type);
}
