#include "host/vizi90/runtime/class_registry.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <unordered_map>

#include "host/vizi90/runtime.h"
#include "host/vizi90/runtime/stored_object.h"

namespace host {
namespace {

/// The language's own classes, with what a script sees of them.
struct SystemClass {
  std::string_view name;
  std::uint16_t kind;
  std::string_view declarations;
};

constexpr std::string_view kWindowMembers =
    "event create ( )\nevent destroy ( )\nevent open ( )\nevent close ( )\n"
    "event type long closequery ( )\nevent activate ( )\nevent resize ( long sizetype, integer newwidth, "
    "integer newheight )\nfunction integer hide ( )\nfunction integer show ( )\n"
    "function integer move ( integer x, integer y )\nfunction integer setredraw ( boolean redraw )\n"
    "function long __sethandle ( long handle )\nstring title\nstring menuname\nboolean visible\n"
    "boolean enabled\ninteger x\ninteger y\ninteger width\ninteger height\nwindowobject control[]\n"
    "menu menuid\n";
constexpr std::string_view kControlMembers =
    "event create ( )\nevent destroy ( )\nevent clicked ( )\nevent getfocus ( )\nevent losefocus ( )\n"
    "function integer hide ( )\nfunction integer show ( )\nfunction integer setfocus ( )\n"
    "function long __sethandle ( long handle )\nboolean visible\nboolean enabled\ninteger x\n"
    "integer y\ninteger width\ninteger height\nstring tag\n";

// clang-format off
constexpr SystemClass kSystemClasses[] = {
    {"window", kObjectKindWindow, kWindowMembers},
    {"menu", kObjectKindMenu, "event create ( )\nevent destroy ( )\nevent clicked ( )\nevent selected ( )\n"
                              "function integer check ( )\nfunction integer uncheck ( )\nstring text\n"
                              "boolean enabled\nboolean checked\nmenu item[]\nwindow parentwindow\n"},
    {"application", kObjectKindApplication, "event open ( string commandline )\nevent close ( )\n"
                                            "event idle ( )\nevent systemerror ( )\nstring appname\n"
                                            "string displayname\nobsolete string microhelpdefault\n"},
    {"nonvisualobject", kObjectKindUserObject, "event create ( )\nevent destroy ( )\n"
                                               "function string classname ( )\n"},
    {"userobject", kObjectKindUserObject, kControlMembers},
    {"structure", kObjectKindStructure, ""},
    {"function_object", kObjectKindFunction, "function string classname ( )\n"},
    {"proxy", kObjectKindProxy, "event create ( )\nevent destroy ( )\nfunction long connecttoserver ( )\n"},
    {"recordpane", 0x4089, kControlMembers},
    {"picture", 0x4085, kControlMembers},
    {"statictext", 0x4086, kControlMembers},
    {"singlelineedit", 0x4087, kControlMembers},
    {"commandbutton", 0x4088, kControlMembers},
    {"checkbox", 0x408B, kControlMembers},
    {"radiobutton", 0x408C, kControlMembers},
    {"listbox", 0x408E, kControlMembers},
    {"groupbox", 0x4090, kControlMembers},
    {"dropdownlistbox", 0x4093, kControlMembers},
    {"multilineedit", 0x4094, kControlMembers},
    {"tab", 0x4096, kControlMembers},
    {"userobject_tabpage", 0x409A, kControlMembers},
    {"olecontrol", 0x409F, kControlMembers},
    {"treeview", 0x40A6, kControlMembers},
    {"listview", 0x40A7, kControlMembers},
    {"transaction", kObjectKindUserObject, "event create ( )\nevent destroy ( )\nstring server\n"
                                           "string database\nstring username\nlong resultcode\n"
                                           "string resulttext\n"},
    {"error", kObjectKindUserObject, "long number\nstring text\nstring objectname\ninteger line\n"},
    {"message", kObjectKindUserObject, "long number\nstring text\nlong value\n"},
    {"systemfunctions", kObjectKindSystemFunctions,
     "function integer messagebox ( string title, string text )\nfunction long len ( string text )\n"
     "function string mid ( string text, long start, long length )\nfunction date today ( )\n"
     "function long upperbound ( any values[], integer dimension )\n"
     "function integer setgrid ( integer cells[1 to 8, 1 to 8], integer returns_count )\n"
     "subroutine beep ( integer count )\nfunction long __handleof ( any value )\n"},
};
// clang-format on

std::uint16_t KindOfObject(EntryKind kind) {
  switch (kind) {
    case EntryKind::Application: return kObjectKindApplication;
    case EntryKind::Function: return kObjectKindFunction;
    case EntryKind::Menu: return kObjectKindMenu;
    case EntryKind::Structure: return kObjectKindStructure;
    case EntryKind::UserObject: return kObjectKindUserObject;
    case EntryKind::Proxy: return kObjectKindProxy;
    case EntryKind::Recordpane: return kObjectKindRecordpane;
    default: return kObjectKindWindow;
  }
}

bool SameArguments(const FunctionModel& left, const FunctionModel& right) {
  return std::ranges::equal(left.arguments, right.arguments, [](const auto& a, const auto& b) {
    return EqualsNoCase(a.type, b.type) && a.passing == b.passing && a.bounds.empty() == b.bounds.empty();
  });
}

/// A table of functions with the places of its slots by the functions' names, so that a class of many
/// functions is built in a time that grows with their number alone.
class SlotTable {
 public:
  explicit SlotTable(std::vector<FunctionSlot>& slots) : slots_(slots) {
    for (std::size_t at = 0; at < slots_.size(); ++at) places_.emplace(slots_[at].function->name, at);
  }

  void Inherit(const FunctionSlot& slot) {
    places_.emplace(slot.function->name, slots_.size());
    slots_.push_back({slot.function, true});
  }

  /// Puts the function in the place of the first one that it redefines, or after all.
  void Define(const FunctionModel& function) {
    std::size_t same = slots_.size();
    const auto [first, last] = places_.equal_range(function.name);
    for (auto place = first; place != last; ++place)
      if (place->second < same &&
          (function.isEvent || SameArguments(*slots_[place->second].function, function)))
        same = place->second;
    if (same < slots_.size()) {
      slots_[same] = {&function, false};
      return;
    }
    places_.emplace(function.name, slots_.size());
    slots_.push_back({&function, false});
  }

 private:
  struct NameHash {
    std::size_t operator()(std::string_view name) const { return HashNoCase(name); }
  };
  struct NameEquals {
    bool operator()(std::string_view left, std::string_view right) const { return EqualsNoCase(left, right); }
  };

  std::vector<FunctionSlot>& slots_;
  std::unordered_multimap<std::string_view, std::size_t, NameHash, NameEquals> places_;
};

}  // namespace

std::string_view SystemClassDeclarations(std::string_view name) {
  const auto found = std::ranges::find(kSystemClasses, name, &SystemClass::name);
  return found == std::end(kSystemClasses) ? std::string_view() : found->declarations;
}

struct ClassRegistry::Object {
  std::string library;
  std::string name;
  const KindInfo* kind;
  std::optional<ObjectModel> model;  ///< Nothing until it is read again.
};

struct ClassRegistry::Tables {
  std::vector<FunctionSlot> functions;
  std::vector<FunctionSlot> events;
  bool isBuilt = false;
};

ClassRegistry::ClassRegistry() {
  for (const SystemClass& system : kSystemClasses) {
    ClassModel& type = systemClasses_.emplace_back();
    type.name = std::string(system.name);
    ReadDeclarations(system.declarations, type);
  }
}

ClassRegistry::~ClassRegistry() = default;

std::vector<TypeId> ClassRegistry::SystemTypes() const {
  std::vector<TypeId> types;
  for (std::size_t i = 0; i < systemClasses_.size(); ++i)
    types.push_back(MakeTypeId(static_cast<ClassId>(i + 1), kSystemHandle));
  return types;
}

std::uint16_t ClassRegistry::Find(const Runtime& runtime, std::string_view library, std::string_view name) {
  tables_.clear();
  for (auto& [handle, object] : objects_) object->model.reset();
  return Reach(runtime, library, name);
}

std::uint16_t ClassRegistry::Reach(const Runtime& runtime, std::string_view library, std::string_view name) {
  std::optional<StoredObject> stored;
  if (!library.empty()) {
    for (const KindInfo& kind : kKinds)
      if (StoredObject object{std::string(library), std::string(name), &kind};
          LibraryFile(runtime.pool, object.library).Has(object.compiledEntry()))
        stored = object;
  } else {
    stored =
        StoredObject{runtime.libraries.empty() ? "" : runtime.libraries.front(), "", &kKinds[0]}.FindCompiled(
            runtime, std::string(name));
  }
  if (!stored) return kClassNotFound;

  const ClassHandle handle = Register(stored->library, stored->name, stored->kind);
  return Loaded(runtime, handle) ? handle : kClassNotFound;
}

ClassHandle ClassRegistry::Register(const std::string& library, const std::string& name,
                                    const KindInfo* kind) {
  const auto [known, isNew] = handles_.try_emplace(JoinPath(FullPath(library), "") + '|' + name);
  if (isNew) {
    known->second = objects_.empty() ? 1 : objects_.rbegin()->first + 1;
    objects_.emplace(known->second, std::make_unique<Object>(library, name, kind));
  }
  return known->second;
}

ClassRegistry::Object* ClassRegistry::Loaded(const Runtime& runtime, ClassHandle handle) {
  const auto found = objects_.find(handle);
  if (found == objects_.end()) return nullptr;
  Object& object = *found->second;
  if (!object.model) {
    const StoredObject stored{object.library, object.name, object.kind};
    if (const auto source = stored.ReadSource(runtime.pool)) object.model = ReadObjectModel(*source);
  }
  return object.model ? &object : nullptr;
}

TypeId ClassRegistry::Descriptor(const Runtime& runtime, ClassHandle handle, std::string_view name) {
  const Object* object = Loaded(runtime, handle);
  if (!object) return kNoClass;
  const auto& classes = object->model->classes;
  const auto found = std::ranges::find_if(
      classes, [&](const ClassModel& type) { return !type.isRemoved && EqualsNoCase(type.name, name); });
  return found == classes.end() ? kNoClass
                                : MakeTypeId(static_cast<ClassId>(found - classes.begin() + 1), handle);
}

const ClassModel* ClassRegistry::Class(const Runtime& runtime, TypeId type) {
  const std::size_t index = ClassIdOf(type) - 1;
  if (ClassHandleOf(type) == kSystemHandle)
    return index < systemClasses_.size() ? &systemClasses_[index] : nullptr;
  const Object* object = Loaded(runtime, ClassHandleOf(type));
  if (!object || index >= object->model->classes.size()) return nullptr;
  const ClassModel& model = object->model->classes[index];
  return model.isRemoved ? nullptr : &model;
}

const ObjectModel* ClassRegistry::ObjectOf(const Runtime& runtime, TypeId type) {
  const Object* object =
      ClassHandleOf(type) == kSystemHandle ? nullptr : Loaded(runtime, ClassHandleOf(type));
  return object ? &*object->model : nullptr;
}

std::string_view ClassRegistry::Name(const Runtime& runtime, TypeId type) {
  if (ClassHandleOf(type) == kThrownGroup) {
    const std::size_t index = ClassIdOf(type) - 1;
    return index < thrown_.size() ? std::string_view(thrown_[index]) : std::string_view();
  }
  const ClassModel* model = Class(runtime, type);
  return model ? std::string_view(model->name) : std::string_view();
}

TypeId ClassRegistry::Ancestor(const Runtime& runtime, TypeId type) {
  const ClassModel* model = ClassHandleOf(type) == kSystemHandle ? nullptr : Class(runtime, type);
  if (!model) return kNoClass;
  const std::string ancestor = model->ancestor;
  for (std::size_t i = 0; i < systemClasses_.size(); ++i)
    if (EqualsNoCase(systemClasses_[i].name, ancestor)) return MakeTypeId(ClassId(i + 1), kSystemHandle);

  const ClassHandle handle = ClassHandleOf(type);
  const std::vector<std::string_view> parts = Split(ancestor, '`', EmptyFields::Keep);
  if (parts.size() == 1) {
    const TypeId sibling = Descriptor(runtime, handle, ancestor);
    if (IsClass(sibling) && sibling != type) return sibling;
  }
  const std::string library = objects_.at(handle)->library;
  std::uint16_t found = Reach(runtime, library, parts.front());
  if (found == kClassNotFound) found = Reach(runtime, "", parts.front());
  if (found == kClassNotFound || found == handle) return kNoClass;
  return Descriptor(runtime, found, parts.size() > 1 ? parts[1] : parts.front());
}

TypeId ClassRegistry::Parent(const Runtime& runtime, TypeId type) {
  const ClassModel* model = ClassHandleOf(type) == kSystemHandle ? nullptr : Class(runtime, type);
  if (!model || model->parent.empty()) return kNoClass;
  const TypeId parent = Descriptor(runtime, ClassHandleOf(type), model->parent);
  return parent == type ? kNoClass : parent;
}

bool ClassRegistry::IsOwnProperty(const Runtime& runtime, TypeId type, const VariableModel* property) {
  const ClassModel* model = Class(runtime, type);
  return model &&
         std::ranges::any_of(model->properties, [&](const VariableModel& own) { return &own == property; });
}

std::uint16_t ClassRegistry::Kind(const Runtime& runtime, TypeId type) {
  if (ClassHandleOf(type) == kSystemHandle) {
    const std::size_t index = ClassIdOf(type) - 1;
    return index < std::size(kSystemClasses) ? kSystemClasses[index].kind : 0;
  }
  const ClassModel* model = Class(runtime, type);
  if (!model) return 0;
  if (model->parent.empty() && ClassIdOf(type) == 1)
    return KindOfObject(objects_.at(ClassHandleOf(type))->kind->entryKind);
  if (EqualsNoCase(model->ancestor, "structure")) return kObjectKindStructure;
  const TypeId ancestor = Ancestor(runtime, type);
  return IsClass(ancestor) ? Kind(runtime, ancestor) : 0;
}

ClassRegistry::Tables& ClassRegistry::TablesOf(const Runtime& runtime, TypeId type) {
  auto& tables = tables_[type];
  if (!tables) tables = std::make_unique<Tables>();
  if (tables->isBuilt) return *tables;
  tables->isBuilt = true;

  const ClassModel* model = Class(runtime, type);
  if (!model) return *tables;
  SlotTable functions(tables->functions);
  SlotTable events(tables->events);
  if (const TypeId ancestor = Ancestor(runtime, type); IsClass(ancestor)) {
    const Tables& inherited = TablesOf(runtime, ancestor);
    for (const FunctionSlot& slot : inherited.functions) functions.Inherit(slot);
    for (const FunctionSlot& slot : inherited.events) events.Inherit(slot);
  }
  for (const FunctionModel& function : model->functions) functions.Define(function);
  for (const FunctionModel& event : model->events) events.Define(event);
  if (const ObjectModel* object = ObjectOf(runtime, type); object && ClassIdOf(type) == 1)
    for (const FunctionModel& function : object->externalFunctions) functions.Define(function);
  return *tables;
}

const std::vector<FunctionSlot>& ClassRegistry::Functions(const Runtime& runtime, TypeId type) {
  return TablesOf(runtime, type).functions;
}

const std::vector<FunctionSlot>& ClassRegistry::Events(const Runtime& runtime, TypeId type) {
  return TablesOf(runtime, type).events;
}

std::vector<const VariableModel*> ClassRegistry::Properties(const Runtime& runtime, TypeId type) {
  // The class and its ancestors, up to the first that is none or that the walk has met already.
  std::vector<const ClassModel*> chain;
  std::set<TypeId> seen;
  for (TypeId at = type; IsClass(at) && seen.insert(at).second; at = Ancestor(runtime, at)) {
    const ClassModel* model = Class(runtime, at);
    if (!model) break;
    chain.push_back(model);
  }
  std::vector<const VariableModel*> properties;
  for (auto model = chain.rbegin(); model != chain.rend(); ++model)
    for (const VariableModel& property : (*model)->properties) {
      const auto same = std::ranges::find_if(
          properties, [&](const VariableModel* other) { return EqualsNoCase(other->name, property.name); });
      if (same == properties.end())
        properties.push_back(&property);
      else
        *same = &property;
    }
  return properties;
}

std::vector<TypeId> ClassRegistry::Members(const Runtime& runtime, TypeId type) {
  const ClassModel* holder = Class(runtime, type);
  const ObjectModel* object = ObjectOf(runtime, type);
  std::vector<TypeId> members;
  if (!holder || !object) return members;
  for (std::size_t i = 0; i < object->classes.size(); ++i)
    if (!object->classes[i].isRemoved && EqualsNoCase(object->classes[i].parent, holder->name) &&
        !EqualsNoCase(object->classes[i].ancestor, "structure"))
      members.push_back(MakeTypeId(ClassId(i + 1), ClassHandleOf(type)));
  return members;
}

std::vector<TypeId> ClassRegistry::TypesFrom(const Runtime& runtime, TypeId type, std::string_view ancestor) {
  const ObjectModel* object = ObjectOf(runtime, type);
  std::vector<TypeId> types;
  for (std::size_t i = 0; object && i < object->classes.size(); ++i)
    if (!object->classes[i].isRemoved && EqualsNoCase(object->classes[i].ancestor, ancestor))
      types.push_back(MakeTypeId(ClassId(i + 1), ClassHandleOf(type)));
  return types;
}

std::vector<TypeId> ClassRegistry::EveryClass(const Runtime& runtime) {
  std::vector<TypeId> types;
  for (std::size_t i = 0; i < systemClasses_.size(); ++i)
    types.push_back(MakeTypeId(static_cast<ClassId>(i + 1), kSystemHandle));
  NoCaseSet seen;
  for (const std::string& path : runtime.libraries) {
    const LibraryFile library(runtime.pool, path);
    const auto entries = library ? library.List() : std::nullopt;
    for (const LibraryFile::Entry& entry : entries.value_or(std::vector<LibraryFile::Entry>{})) {
      const auto object = StoredObject::Named(path, entry.name);
      if (!object || !HasExtension(entry.name, object->kind->typeCode) || !seen.insert(object->name).second)
        continue;
      const TypeId type = MakeTypeId(1, Register(object->library, object->name, object->kind));
      if (IsKnown(runtime, type)) types.push_back(type);
    }
  }
  return types;
}

bool ClassRegistry::RemoveFunction(const Runtime& runtime, TypeId type, FunctionId id) {
  const auto& slots = Functions(runtime, type);
  if (id >= slots.size() || slots[id].isInherited) return false;
  const FunctionModel* function = slots[id].function;
  Object* object = Loaded(runtime, ClassHandleOf(type));
  if (!object) return false;
  for (auto* list :
       {&object->model->classes[ClassIdOf(type) - 1].functions, &object->model->externalFunctions}) {
    const auto found =
        std::ranges::find_if(*list, [&](const FunctionModel& own) { return &own == function; });
    if (found == list->end()) continue;
    list->erase(found);
    tables_.clear();  // They point into the functions that moved.
    return true;
  }
  return false;
}

bool ClassRegistry::RemoveStructure(const Runtime& runtime, TypeId type) {
  const ClassModel* model = ClassHandleOf(type) == kSystemHandle ? nullptr : Class(runtime, type);
  if (!model || !EqualsNoCase(model->ancestor, "structure")) return false;
  const_cast<ClassModel*>(model)->isRemoved = true;
  tables_.clear();
  return true;
}

ClassRegistry& ClassesOf(const Runtime& runtime) {
  auto& classes = const_cast<Runtime&>(runtime).classes;
  if (!classes) classes = std::make_shared<ClassRegistry>();
  return *classes;
}

TypeId ClassRegistry::ThrownClass(std::string_view name) {
  auto found =
      std::ranges::find_if(thrown_, [&](const std::string& known) { return EqualsNoCase(known, name); });
  if (found == thrown_.end()) found = thrown_.insert(thrown_.end(), std::string(name));
  return MakeTypeId(ClassId(found - thrown_.begin() + 1), kThrownGroup);
}

}  // namespace host
