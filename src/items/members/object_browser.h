#pragma once

// What the items below an object share: the parts of their locations, the run time of the target that
// they are read from, and their creators.

#include <optional>

#include <span>
#include "api/item.h"

#include "base/location.h"
#include "base/runtime_block.h"
#include "framework/item_base.h"
#include "items/members/member_texts.h"
#include "platform/vm_classes.h"

/// The first character of "browse"; `kCategoryNone` without one.
char CategoryOf(const Location& location);
/// Makes the category the whole of "browse".
Location& SetCategory(Location& location, char category);

/// The environment record of the target that the location names. Throws E_FAIL when the workspace has no
/// such target or the target no environment.
IUB_Environment& TargetEnvironment(IUB_ServiceContainer* services, const Location& location);

/// The type that "classid" and "classhnd" name; nothing without "classid". "classhnd" is written as the
/// class handle, a comma and the class id of the type that holds the class.
std::optional<TypeId> TypeIdOf(const Location& location);
/// The type that "classhnd" names: the handle before its last comma, the class id after it.
TypeId HolderTypeIdOf(const Location& location);
/// Names the class `id` of the object of `holder`, which holds it.
void SetTypeId(Location& location, ClassId id, TypeId holder);

/// The type of the class `name` of that kind, in `library` or, for null, in any library; `kNoClass` when the
/// run time has none.
TypeId FindClassType(Runtime* runtime, const char* library, const std::string& name, std::uint16_t kind);

/// A function of the language's own classes whose name, beginning with two underscores, marks it as the
/// run time's.
bool IsSystemsOwnFunction(Runtime* runtime, TypeId type, FunctionId function, std::string_view name);

/// The picture of a kind of class in the strip of objects and controls; 1 for a kind without one.
int KindImage(std::uint16_t kind);

/// The run time's code of the kind that a location's "type" names, or nothing.
std::optional<std::uint16_t> ObjectKindOfType(std::string_view type);

ItemPtr UB_CreateClassItem(IUB_ServiceContainer* services, const Location& location);
ItemPtr UB_CreateBrowseCategoriesItem(IUB_ServiceContainer* services, const Location& location);
ItemPtr UB_CreateTextItem(IUB_ServiceContainer* services, const Location& location,
                          std::string_view category = {});
/// The node of one member; its text item shows `text`.
ItemPtr CreateMemberItem(IUB_ServiceContainer* services, const Location& location, std::string_view text);

/// What a control, a nested control or a control of a Recordpane object stands in for in the tree.
enum class WrapperKind { Control, NestedControl, RecordpaneControl };
ItemPtr CreateWrapperItem(IUB_ServiceContainer* services, const Location& location, WrapperKind kind);

/// The controls and other nested objects that the run time lists for a class, with the class ids of their
/// types; none when it lists nothing.
struct ClassControls {
  ClassControls(Runtime* runtime, TypeId type);
  std::span<char* const> Names() const { return {names.get(), static_cast<std::size_t>(count)}; }
  std::span<const ClassId> Ids() const { return {ids.get(), static_cast<std::size_t>(count)}; }

  RuntimeBlock<char*> names;
  RuntimeBlock<ClassId> ids;
  int count = 0;
};

/// 0 when a control of that name is one that the language itself gives the kind, as "control" or "item",
/// and is left out of the lists.
int BrowseIsSystemMember(std::uint16_t kind, std::string_view name);
