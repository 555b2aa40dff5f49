// What the run time tells of its classes, from the registry of the objects that it has read.

#include <algorithm>
#include <cstring>
#include <set>

#include "base/result.h"
#include "host/vizi90/runtime.h"
#include "host/vizi90/runtime/class_registry.h"
#include "host/vizi90/runtime/stored_object.h"

using namespace host;

namespace {

template <class T>
T* AllocateArray(std::size_t count) {
  return count ? static_cast<T*>(vm_MemAlloc(count * sizeof(T))) : nullptr;
}

char* CopyOut(std::string_view text) {
  auto* copy = static_cast<char*>(vm_MemAlloc(text.size() + 1));
  if (copy) *std::copy(text.begin(), text.end(), copy) = '\0';
  return copy;
}

/// Events are counted from here, functions from 0.
constexpr FunctionId kFirstEventId = 0x4000;

/// Without `withInherited` only the class's own, each still under the id of its slot.
FunctionId* ListSlots(const std::vector<FunctionSlot>& slots, FunctionId first, int* count,
                      bool withInherited = true) {
  std::vector<FunctionId> listed;
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (withInherited || !slots[i].isInherited) listed.push_back(static_cast<FunctionId>(first + i));
  *count = static_cast<int>(listed.size());
  FunctionId* ids = AllocateArray<FunctionId>(listed.size());
  if (!ids) *count = 0;
  if (ids) std::ranges::copy(listed, ids);
  return ids;
}

const FunctionSlot* SlotOf(Runtime* runtime, TypeId type, FunctionId id) {
  const bool isEvent = id >= kFirstEventId;
  const auto& slots =
      isEvent ? ClassesOf(*runtime).Events(*runtime, type) : ClassesOf(*runtime).Functions(*runtime, type);
  const std::size_t index = isEvent ? id - kFirstEventId : id;
  return index < slots.size() ? &slots[index] : nullptr;
}

VariableRecord* ListVariables(const std::vector<const VariableModel*>& variables, int* count) {
  *count = static_cast<int>(variables.size());
  VariableRecord* records = AllocateArray<VariableRecord>(variables.size());
  if (!records) *count = 0;
  for (std::size_t i = 0; records && i < variables.size(); ++i) {
    records[i] = {};
    records[i].name = variables[i]->name.c_str();
    records[i].type = variables[i]->type.c_str();
    records[i].flags = variables[i]->isArray ? kVariableIsArray : 0;
    records[i].attributes = variables[i]->isObsolete ? kVariableIsObsolete : 0;
    records[i].access = static_cast<std::uint32_t>(variables[i]->access);
    records[i].readAccess = static_cast<std::uint32_t>(variables[i]->readAccess);
    records[i].writeAccess = static_cast<std::uint32_t>(variables[i]->writeAccess);
  }
  return records;
}

std::vector<const VariableModel*> Pointers(const std::vector<VariableModel>& variables) {
  std::vector<const VariableModel*> pointers;
  for (const VariableModel& variable : variables) pointers.push_back(&variable);
  return pointers;
}

}  // namespace

KW_SIBLING_EXPORT std::uint16_t WINAPI vm_ClassFind(Runtime* runtime, const char* library, const char* name,
                                                    int) {
  return runtime ? ClassesOf(*runtime).Find(*runtime, TextOf(library), TextOf(name)) : kClassNotFound;
}

KW_SIBLING_EXPORT TypeId WINAPI vm_ClassGetDescriptor(Runtime* runtime, std::uint16_t found,
                                                      const char* name) {
  return runtime ? ClassesOf(*runtime).Descriptor(*runtime, found, TextOf(name)) : kNoClass;
}

KW_SIBLING_EXPORT std::uint16_t WINAPI vm_ClassGetKind(Runtime* runtime, TypeId type) {
  return runtime ? ClassesOf(*runtime).Kind(*runtime, type) : 0;
}

KW_SIBLING_EXPORT const char* WINAPI vm_ClassGetName(Runtime* runtime, TypeId type) {
  const std::string_view name = runtime ? ClassesOf(*runtime).Name(*runtime, type) : std::string_view();
  return name.empty() ? nullptr : name.data();
}

KW_SIBLING_EXPORT TypeId WINAPI vm_ClassGetAncestor(Runtime* runtime, TypeId type) {
  return runtime ? ClassesOf(*runtime).Ancestor(*runtime, type) : kNoClass;
}

KW_SIBLING_EXPORT FunctionId* WINAPI vm_ClassListFunctions(Runtime* runtime, TypeId type, int withInherited,
                                                           int, int* count) {
  return ListSlots(ClassesOf(*runtime).Functions(*runtime, type), 0, count, withInherited != 0);
}

KW_SIBLING_EXPORT FunctionId* WINAPI vm_Ord2554(Runtime* runtime, TypeId type, int, int* count) {
  return ListSlots(ClassesOf(*runtime).Events(*runtime, type), kFirstEventId, count);
}

KW_SIBLING_EXPORT FunctionArgument* WINAPI vm_FuncGetPrototype(
    Runtime* runtime, TypeId type, FunctionId id, std::int32_t* argumentCount, const char** name,
    const char** returnType, MemberAccess* access, std::int32_t* isExternal, std::int32_t* isHidden,
    std::uint16_t* reserved16, std::uint32_t* reserved32, std::int32_t* isInherited) {
  *argumentCount = 0;
  *name = *returnType = nullptr;
  *access = MemberAccess::Public;
  *isExternal = *isHidden = *isInherited = 0;
  *reserved16 = 0;
  *reserved32 = 0;
  const FunctionSlot* slot = SlotOf(runtime, type, id);
  if (!slot) return nullptr;
  const FunctionModel& function = *slot->function;
  *name = function.name.c_str();
  *returnType = function.returnType.empty() ? nullptr : function.returnType.c_str();
  *access = function.access;
  *isExternal = function.isExternal;
  *isInherited = slot->isInherited;
  *argumentCount = static_cast<std::int32_t>(function.arguments.size());

  FunctionArgument* arguments = AllocateArray<FunctionArgument>(function.arguments.size());
  for (std::size_t i = 0; arguments && i < function.arguments.size(); ++i) {
    const ArgumentModel& argument = function.arguments[i];
    arguments[i] = {argument.name.c_str(), argument.type.c_str(), argument.passing, !argument.bounds.empty(),
                    argument.bounds.empty() ? nullptr : CopyOut(argument.bounds)};
  }
  if (!arguments) *argumentCount = 0;
  return arguments;
}

KW_SIBLING_EXPORT BOOL WINAPI vm_Ord2221(Runtime* runtime, TypeId type, FunctionId id) {
  return runtime && ClassesOf(*runtime).RemoveFunction(*runtime, type, id);
}

KW_SIBLING_EXPORT BOOL WINAPI vm_Ord2027(Runtime* runtime, TypeId structure) {
  return runtime && ClassesOf(*runtime).RemoveStructure(*runtime, structure);
}

KW_SIBLING_EXPORT ClassId* WINAPI vm_FuncGetThrows(Runtime* runtime, TypeId type, FunctionId id, int* count,
                                                   ClassHandle* group) {
  *count = 0;
  *group = ClassRegistry::kThrownGroup;
  const FunctionSlot* slot = SlotOf(runtime, type, id);
  if (!slot || slot->function->throws.empty()) return nullptr;
  const auto& throws = slot->function->throws;
  ClassId* ids = AllocateArray<ClassId>(throws.size());
  for (std::size_t i = 0; ids && i < throws.size(); ++i)
    ids[i] = ClassIdOf(ClassesOf(*runtime).ThrownClass(throws[i]));
  *count = ids ? static_cast<int>(throws.size()) : 0;
  return ids;
}

KW_SIBLING_EXPORT BOOL WINAPI vm_Ord2162(Runtime* runtime, TypeId type, FunctionId id) {
  return runtime && SlotOf(runtime, type, id) != nullptr;
}

KW_SIBLING_EXPORT char* WINAPI vm_MemberSignature(Runtime* runtime, TypeId type, int member) {
  const FunctionSlot* slot = runtime ? SlotOf(runtime, type, static_cast<FunctionId>(member)) : nullptr;
  return slot ? CopyOut(Signature(*slot->function)) : nullptr;
}

KW_SIBLING_EXPORT VariableRecord* WINAPI vm_Ord2200(Runtime* runtime, TypeId type, int* count) {
  const std::vector<const VariableModel*> properties = ClassesOf(*runtime).Properties(*runtime, type);
  VariableRecord* records = ListVariables(properties, count);
  for (int i = 0; records && i < *count; ++i)
    if (!ClassesOf(*runtime).IsOwnProperty(*runtime, type, properties[static_cast<std::size_t>(i)]))
      records[i].attributes |= kVariableIsInherited;
  return records;
}

// Those of the ancestors come first and are marked inherited, as properties are; the caller chooses which
// it shows.
KW_SIBLING_EXPORT VariableRecord* WINAPI vm_Ord2284(Runtime* runtime, TypeId type, int* count) {
  ClassRegistry& classes = ClassesOf(*runtime);
  // The objects of the class and of its ancestors, up to a class of the language or one met already.
  std::vector<const ObjectModel*> chain;
  std::set<TypeId> seen;
  for (TypeId at = type; ClassIdOf(at) == 1 && seen.insert(at).second; at = classes.Ancestor(*runtime, at)) {
    const ObjectModel* object = classes.ObjectOf(*runtime, at);
    if (!object) break;
    chain.push_back(object);
  }
  std::vector<const VariableModel*> variables;
  for (auto object = chain.rbegin(); object != chain.rend(); ++object)
    std::ranges::copy(Pointers((*object)->instanceVariables), std::back_inserter(variables));
  VariableRecord* records = ListVariables(variables, count);
  const std::size_t own = chain.empty() ? 0 : chain.front()->instanceVariables.size();
  for (std::size_t i = 0; records && i + own < variables.size(); ++i)
    records[i].attributes |= kVariableIsInherited;
  return records;
}

KW_SIBLING_EXPORT VariableRecord* WINAPI vm_Ord2177(Runtime* runtime, TypeId type, int shared, int global,
                                                    int* count) {
  const ObjectModel* object = ClassesOf(*runtime).ObjectOf(*runtime, type);
  std::vector<const VariableModel*> variables;
  if (object && shared) variables = Pointers(object->sharedVariables);
  if (object && global) variables = Pointers(object->globalVariables);
  return ListVariables(variables, count);
}

KW_SIBLING_EXPORT BOOL WINAPI vm_Ord2213(Runtime*, TypeId, const std::uint32_t* shownWhenSelfTyped) {
  return shownWhenSelfTyped && *shownWhenSelfTyped;
}

// A run time holds one application, so every class of it is every class that the run time can reach.
KW_SIBLING_EXPORT ClassListElement* WINAPI vm_ClassListByKind(Runtime* runtime, TypeId type, int kind,
                                                              int* count) {
  *count = 0;
  if (!runtime ||
      (kind != kObjectKindStructure && kind != kObjectKindEveryClass && kind != kObjectKindSystemFunctions))
    return nullptr;
  return Guarded<ClassListElement*>(nullptr, [&] {
    ClassRegistry& classes = ClassesOf(*runtime);
    std::vector<TypeId> types;
    if (kind == kObjectKindStructure) types = classes.TypesFrom(*runtime, type, "structure");
    // The class that holds the language's global functions is listed on its own.
    if (kind == kObjectKindEveryClass)
      std::ranges::copy_if(classes.EveryClass(*runtime), std::back_inserter(types), [&](TypeId listed) {
        return classes.Kind(*runtime, listed) != kObjectKindSystemFunctions;
      });
    if (kind == kObjectKindSystemFunctions)
      std::ranges::copy_if(classes.SystemTypes(), std::back_inserter(types), [&](TypeId system) {
        return classes.Kind(*runtime, system) == kObjectKindSystemFunctions;
      });
    if (types.empty()) return static_cast<ClassListElement*>(nullptr);
    ClassListElement* elements = AllocateArray<ClassListElement>(types.size());
    for (std::size_t i = 0; elements && i < types.size(); ++i)
      elements[i] = {classes.Name(*runtime, types[i]).data(), types[i]};
    *count = elements ? static_cast<int>(types.size()) : 0;
    return elements;
  });
}

KW_SIBLING_EXPORT TypeId WINAPI vm_ClassGetParent(Runtime* runtime, TypeId type) {
  return runtime ? ClassesOf(*runtime).Parent(*runtime, type) : kNoClass;
}

// Besides the controls, a window lists the members through which a script reaches them.
KW_SIBLING_EXPORT char** WINAPI vm_Ord2283(Runtime* runtime, TypeId type, int, int, ClassId** ids,
                                           int* count) {
  *count = 0;
  *ids = nullptr;
  std::vector<std::pair<std::string_view, ClassId>> controls;
  if (ClassesOf(*runtime).Kind(*runtime, type) == kObjectKindWindow && ClassIdOf(type) == 1)
    controls = {{"control", kNoClassId}, {"menuid", kNoClassId}};
  for (const TypeId member : ClassesOf(*runtime).Members(*runtime, type))
    controls.emplace_back(ClassesOf(*runtime).Name(*runtime, member), ClassIdOf(member));
  if (controls.empty()) return nullptr;

  char** names = AllocateArray<char*>(controls.size());
  *ids = AllocateArray<ClassId>(controls.size());
  if (!names || !*ids) {
    vm_MemFree(names);
    vm_MemFree(*ids);
    *ids = nullptr;
    return nullptr;
  }
  for (std::size_t i = 0; i < controls.size(); ++i) {
    names[i] = const_cast<char*>(controls[i].first.data());
    (*ids)[i] = controls[i].second;
  }
  *count = static_cast<int>(controls.size());
  return names;
}

namespace {

/// The first of the class's functions, inherited ones included, that is named `name` and takes
/// `argumentCount` arguments.
const FunctionModel* FindFunction(Runtime* runtime, TypeId type, const char* name,
                                  std::size_t argumentCount) {
  if (!runtime || !name) return nullptr;
  for (const FunctionSlot& slot : ClassesOf(*runtime).Functions(*runtime, type))
    if (EqualsNoCase(slot.function->name, name) && slot.function->arguments.size() == argumentCount)
      return slot.function;
  return nullptr;
}

}  // namespace

KW_SIBLING_EXPORT const ClassFunction* WINAPI vm_ClassFindFunction(Runtime* runtime, TypeId type,
                                                                   const char* name) {
  const FunctionModel* function = FindFunction(runtime, type, name, 0);
  return function ? &function->script : nullptr;
}

KW_SIBLING_EXPORT const ClassFunction* WINAPI vm_Ord2390(Runtime* runtime, TypeId type, std::uint16_t member,
                                                         const char* name) {
  if (!runtime || !SlotOf(runtime, type, member)) return nullptr;
  const FunctionModel* function = FindFunction(runtime, type, name, 1);
  return function ? &function->script : nullptr;
}

KW_SIBLING_EXPORT BOOL WINAPI vm_Ord2282(Runtime*, TypeId type) {
  return ClassHandleOf(type) == ClassRegistry::kSystemHandle;
}
