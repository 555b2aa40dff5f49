#include "host/vizi90/runtime/stored_object.h"

#include <algorithm>

#include "host/vizi90/controls.h"
#include "host/vizi90/runtime/source_outline.h"

namespace host {

std::optional<StoredObject> StoredObject::Named(std::string_view library, std::string_view entry) {
  for (const KindInfo& kind : kKinds)
    if (HasExtension(entry, kind.typeCode) || HasExtension(entry, kind.sourceExtension))
      return StoredObject{std::string(library), std::string(WithoutExtension(entry)), &kind};
  return std::nullopt;
}

std::optional<std::string> StoredObject::ReadSource(Pool* pool) const {
  const LibraryFile file(pool, library);
  return file ? file.Read(sourceEntry()) : std::nullopt;
}

std::optional<StoredObject> StoredObject::FindCompiled(const Runtime& runtime,
                                                       const std::string& otherName) const {
  std::vector<std::string> paths = runtime.libraries;
  paths.push_back(library);
  if (*host_TemplateLibrary()) paths.push_back(host_TemplateLibrary());
  for (const std::string& path : paths) {
    const LibraryFile file(runtime.pool, path);
    for (const KindInfo& otherKind : kKinds)
      if (StoredObject other{path, otherName, &otherKind}; file && file.Has(other.compiledEntry()))
        return other;
  }
  return std::nullopt;
}

std::vector<StoredObject> StoredObject::Ancestors(const Runtime& runtime) const {
  std::vector<StoredObject> ancestors;
  NoCaseSet seen{name};
  for (StoredObject object = *this;; object = ancestors.back()) {
    const std::string source = object.ReadSource(runtime.pool).value_or("");
    const SourceOutline outline = ReadOutline(source);
    const TypeHeader* type = outline.globalType();
    if (!type || IsSystemClass(type->ancestor)) break;
    const auto ancestor = FindCompiled(runtime, type->ancestor);
    if (!ancestor) break;
    ancestors.push_back(*ancestor);
    if (!seen.insert(ancestor->name).second) break;
  }
  return ancestors;
}

bool IsSystemClass(std::string_view name) {
  static constexpr std::string_view kSystemClasses[] = {
      "application",   "checkbox",        "commandbutton", "dropdownlistbox", "error", "function_object",
      "groupbox",      "listbox",         "listview",      "mdiclient",       "menu",  "message",
      "multilineedit", "nonvisualobject", "olecontrol",    "picture",         "proxy", "radiobutton",
      "recordpane",    "singlelineedit",  "statictext",    "structure",       "tab",   "transaction",
      "treeview",      "userobject",      "window",
  };
  return std::ranges::count(kSystemClasses, name) != 0;
}

}  // namespace host
