// The functions, events, properties, variables and structures of an object, and the fields of a structure.

#include <span>
#include <unordered_set>

#include "base/runtime_block.h"
#include "items/members/class_item.h"
#include "library/function_prototype.h"

namespace {

constexpr std::string_view kHiddenPrefix = "__";

// ListFunctions runs its second, external pass only for these kinds. For an object of another
// kind, external functions are left out altogether, since the first pass drops them.
bool HasExternalFunctions(std::uint16_t kind) {
  return kind == kObjectKindWindow || kind == kObjectKindApplication || kind == kObjectKindUserObject ||
         kind == kObjectKindMenu;
}

// The comparison takes in the whole label, so "create ( integer a )" or a "create ( )" followed by
// a throws clause is not matched and stays in the list.
bool IsBuiltInEvent(std::string_view text) {
  return EqualsNoCase(text, "create ( )") || EqualsNoCase(text, "destroy ( )");
}

/// How many of the passes 'p', 'i', 'v' and 'g' the properties of an object of that type run.
std::size_t PassesOf(std::string_view type) {
  // The number is a prefix length of kPasses in ListProperties, so the order there matters: a
  // proxy with 2 runs 'p' and 'i', a window with 3 adds 'v', and only an application with 4
  // reaches 'g'.
  static constexpr std::pair<std::string_view, std::size_t> kPasses[] = {
      {"window", 3}, {"user object", 3}, {"menu", 3}, {"application", 4}, {"proxy", 2}};
  for (const auto& [name, passes] : kPasses)
    if (EqualsNoCase(type, name)) return passes;
  // A type without a row still runs the 'p' pass. A Recordpane object needs that one pass, because
  // ListProperties turns to the engine from inside its loop.
  return 1;
}

/// The class of the application that the environment runs.
TypeId CurrentApplicationType(const IUB_Environment& environment) {
  const ApplicationRecord* application = environment.currentApplication;
  // Without a current application the answer is kNoClass, not an exception, so the global pass can
  // be passed over while the items of earlier passes stay in the list.
  if (!application || !application->name || !environment.runtime) return kNoClass;
  return FindClassType(environment.runtime, application->library, application->name, kObjectKindApplication);
}

// Any pass other than 'p', 'i' and 'v' reads the global variables. The returned block holds the
// records, so it must outlive every span that Elements makes of it and every name read from them.
RuntimeBlock<VariableRecord> ListVariables(Runtime* runtime, char pass, TypeId type, int* count) {
  switch (pass) {
    case kCategoryProperties: return OwnRuntimeBlock(runtime, ListClassProperties(runtime, type, count));
    case kCategoryInstanceVariables:
      return OwnRuntimeBlock(runtime, ListInstanceVariables(runtime, type, count));
    case kCategorySharedVariables: return OwnRuntimeBlock(runtime, ListSharedVariables(runtime, type, count));
    default: return OwnRuntimeBlock(runtime, ListGlobalVariables(runtime, type, count));
  }
}

template <class T>
std::span<T> Elements(const RuntimeBlock<T>& block, int count) {
  // A negative count has to become 0 before the cast: -1 as a size_t would make a span of nearly
  // the whole address space. A null block gives an empty span whatever the count says.
  return block ? std::span<T>(block.get(), static_cast<std::size_t>(std::max(count, 0))) : std::span<T>();
}

bool StartsInternal(const char* text) { return text && text[0] == kInternalMark; }

}  // namespace

bool IsSystemsOwnFunction(Runtime* runtime, TypeId type, FunctionId function, std::string_view name) {
  // The name must be longer than the prefix, so "__" alone is an ordinary name.
  if (name.size() <= kHiddenPrefix.size() || !name.starts_with(kHiddenPrefix)) return false;
  // Ancestors that lead back to a class end the walk there.
  std::unordered_set<TypeId> seen;
  // The walk climbs only while the class at hand still has the function. A "__init" that a user
  // class introduces ends at the first ancestor without it and gives false; one that reaches back
  // to a system class gives true.
  for (TypeId holder = type;
       IsClass(holder) && seen.insert(holder).second && ClassHasFunction(runtime, holder, function);
       holder = vm_ClassGetAncestor(runtime, holder))
    if (vm_IsSystemClassName(runtime, vm_ClassGetName(runtime, holder))) return true;
  return false;
}

// Serves both events and functions; the item's category decides which list is read and which
// filters apply. A missing class or an empty list from the run time throws E_FAIL, but a list
// whose entries are all filtered out just adds no children.
void CUB_ClassItem::ListFunctions(ItemCollection& children) {
  IUB_Environment& environment = TargetEnvironment(services(), location());
  Runtime* runtime = environment.runtime;
  const TypeId type = TypeOf(environment);
  if (!IsClass(type)) throw ResultError(E_FAIL);

  const bool isEvents = category_ == kCategoryEvents;
  int count = 0;
  const auto list = OwnRuntimeBlock(
      runtime, isEvents ? ListClassEvents(runtime, type, &count) : ListClassFunctions(runtime, type, &count));
  std::span<const FunctionId> ids = Elements(list, count);
  if (ids.empty()) throw ResultError(E_FAIL);
  // For a function object only the last id of the list counts. The empty check must stay ahead of
  // this line, because last(1) of an empty span is undefined.
  if (objectKind_ == kObjectKindFunction && !isEvents) ids = ids.last(1);

  const bool withExternalPass = !isEvents && HasExternalFunctions(objectKind_);
  // The same ids are gone through twice, so that the external functions come after all the others.
  // Events take the first pass only.
  for (const bool externalPass : {false, true}) {
    if (externalPass && !withExternalPass) break;
    for (const FunctionId id : ids) {
      const FunctionPrototype prototype(runtime, type, id);
      const FunctionFacts& facts = prototype.facts();
      const std::string text =
          MemberFunctionText(FormatFunction(prototype), !isEvents, GetThrowsInfo(runtime, type, id).names);
      // Events are dropped only for being built in. A function is dropped when it belongs to the
      // other pass, when it is an inherited private one, or, in the functions category, when it is
      // the system's own.
      if (isEvents ? IsBuiltInEvent(text)
                   : (facts.isExternal != 0) != externalPass ||
                         (facts.isInherited && facts.access == MemberAccess::Private) ||
                         (category_ == kCategoryFunctions &&
                          IsSystemsOwnFunction(runtime, type, id, TextOf(facts.name))))
        continue;

      Location member = location();
      member.Remove(part::kFunctionId).Set(part::kFunctionId, std::to_string(id));
      // Only the external functions change category, to 'x'; the others keep the one of this
      // item's location. PasteText makes a call template for either.
      if (externalPass) SetCategory(member, kCategoryExternalFunctions);
      children.Add(CreateMemberItem(services(), member, text));
    }
  }
}

void CUB_ClassItem::ListProperties(ItemCollection& children) {
  IUB_Environment& environment = TargetEnvironment(services(), location());
  constexpr char kPasses[] = {kCategoryProperties, kCategoryInstanceVariables, kCategorySharedVariables,
                              kCategoryGlobalVariables};
  const std::size_t passes = PassesOf(location().Get(part::kType));
  for (const char pass : std::span(kPasses).first(passes)) {
    // A class named in the location wins in every pass. Otherwise the type depends on the pass:
    // globals are read from the running application's class, the rest from the item's own.
    TypeId type = kNoClass;
    if (const auto named = TypeIdOf(location()))
      type = *named;
    else
      type =
          pass == kCategoryGlobalVariables ? CurrentApplicationType(environment) : ResolveClass(environment);
    // The attributes of a Recordpane object come from its engine, not from the class records.
    // Returning here, inside the first pass, lists them once.
    if (objectKind_ == kObjectKindRecordpane) return ListRecordpaneAttributes(children);
    // A class that is not found skips its pass without an error, unlike in ListFunctions.
    if (IsClass(type)) AddVariables(children, environment, pass, type);
  }
}

void CUB_ClassItem::AddVariables(ItemCollection& children, const IUB_Environment& environment, char pass,
                                 TypeId type) {
  Runtime* runtime = environment.runtime;
  int count = 0;
  const auto list = ListVariables(runtime, pass, type, &count);
  // One location serves all the members of a pass: it tells the category, and only the text tells
  // the members apart.
  Location member = location();
  SetCategory(member, pass);
  for (const VariableRecord& record : Elements(list, count)) {
    const std::string_view name = TextOf(record.name);
    const std::string_view typeName = TextOf(record.type);
    const bool isProperty = pass == kCategoryProperties;
    if (StartsInternal(record.name) || StartsInternal(record.type)) continue;
    // A record whose name equals its type, letter case included, is hidden unless
    // IsSelfTypedPropertyShown accepts it. Shared and global variables are not put to this test.
    if ((isProperty || pass == kCategoryInstanceVariables) && name == typeName &&
        !IsSelfTypedPropertyShown(runtime, type, record))
      continue;
    if (isProperty && (record.attributes & kVariableIsObsolete)) continue;
    // Both conditions must hold: a private variable that is not constant stays in the list, and so
    // does a constant with wider access.
    if ((record.attributes & kVariableIsConstant) &&
        record.access == static_cast<std::uint32_t>(MemberAccess::Private))
      continue;
    children.Add(
        CreateMemberItem(services(), member, VariableText(typeName, name, record.flags & kVariableIsArray)));
  }
}

void CUB_ClassItem::ListStructures(ItemCollection& children) {
  IUB_Environment& environment = TargetEnvironment(services(), location());
  Runtime* runtime = environment.runtime;
  const TypeId type = ResolveClass(environment);
  if (!IsClass(type)) throw ResultError(E_FAIL);

  int count = 0;
  const auto list = OwnRuntimeBlock(runtime, vm_ClassListByKind(runtime, type, kObjectKindStructure, &count));
  const auto structures = Elements(list, count);
  if (structures.empty()) throw ResultError(E_FAIL);
  for (const ClassListElement& structure : structures) {
    Location member = location();
    SetCategory(member, kCategoryStructure);
    member.Remove(part::kSubitem).Set(part::kSubitem, TextOf(structure.name));
    // Class id and holder are both taken from the structure's own type. With id 5 and handle 12
    // the location gets "5" and "12,5", from which ListStructureFields gets the same type back
    // through TypeIdOf.
    SetTypeId(member, ClassIdOf(structure.type), structure.type);
    children.Add(CreateWrapperItem(services(), member, WrapperKind::Control));
  }
}

void CUB_ClassItem::ListStructureFields(ItemCollection& children) {
  IUB_Environment& environment = TargetEnvironment(services(), location());
  const auto type = TypeIdOf(location());
  if (!type || !IsClass(*type)) throw ResultError(E_FAIL);

  int count = 0;
  const auto list =
      OwnRuntimeBlock(environment.runtime, ListClassProperties(environment.runtime, *type, &count));
  // Only a missing list is a failure. A list with a count of 0 leaves the structure without
  // children.
  if (!list) throw ResultError(E_FAIL);
  for (const VariableRecord& field : Elements(list, count))
    children.Add(CreateMemberItem(services(), location(), FieldText(TextOf(field.name), TextOf(field.type))));
}

void CUB_ClassItem::ListBrowseCategories(ItemCollection& children) {
  children.Add(UB_CreateBrowseCategoriesItem(services(), location()));
}
