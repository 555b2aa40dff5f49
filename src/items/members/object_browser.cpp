/*
 * Translates between the text parts of a location and what the run time works with: categories,
 * type ids, object kinds and the environment of a target. SetTypeId writes the two class parts
 * that TypeIdOf and HolderTypeIdOf read back, so the three must agree on one format. Items get
 * their environment through TargetEnvironment, which throws instead of handing back nothing, and
 * can look up a class by name with FindClassType. None of these functions keeps state; everything
 * they know comes from their arguments and the run time.
 */
#include "items/members/object_browser.h"

#include <algorithm>

#include "base/services.h"
#include "base/workspace_targets.h"
#include "items/members/class_item.h"

char CategoryOf(const Location& location) {
  const std::string browse = location.Get(part::kBrowse);
  return browse.empty() ? char{kCategoryNone} : browse.front();
}

Location& SetCategory(Location& location, char category) {
  return location.Remove(part::kBrowse).Set(part::kBrowse, std::string(1, category));
}

// Takes two steps: the name gives a class handle, and handle and name together give the type. The
// not-found value must be caught between them, before it is used as a handle.
TypeId FindClassType(Runtime* runtime, const char* library, const std::string& name, std::uint16_t kind) {
  const std::uint16_t found = vm_ClassFind(runtime, library, name.c_str(), kind);
  return found == kClassNotFound ? kNoClass : vm_ClassGetDescriptor(runtime, found, name.c_str());
}

IUB_Environment& TargetEnvironment(IUB_ServiceContainer* services, const Location& location) {
  IUB_Environment* environment = nullptr;
  if (location.Has(part::kTarget))
    if (const TargetPtr target =
            FindTarget(GetService<IUB_Workspace>(services).get(), location.Get(part::kTarget)))
      environment = UB_QueryHostObject(target.get());
  // A location without a target, a target the workspace does not have and a target without an
  // environment all end here, so callers get a valid reference or an exception.
  if (!environment) throw ResultError(E_FAIL);
  return *environment;
}

namespace {

// Text that is not a number counts as 0, so a damaged class part gives a type with zeros in it and
// no error.
int Number(std::string_view text) { return ParseInt(TrimBlanks(text)).value_or(0); }

}  // namespace

std::optional<TypeId> TypeIdOf(const Location& location) {
  // A missing part is told apart from an id of 0, which lets callers such as ListProperties fall
  // back on another way to find the class.
  if (!location.Has(part::kClassId)) return std::nullopt;
  // Only the handle is taken from the holder: "classid" 7 with "classhnd" "12,5" names class 7
  // under handle 12, and the 5 is left unused.
  return MakeTypeId(static_cast<ClassId>(Number(location.Get(part::kClassId))),
                    ClassHandleOf(HolderTypeIdOf(location)));
}

TypeId HolderTypeIdOf(const Location& location) {
  // The views below point into this string, so it has to be a named local that lives until both
  // numbers are read.
  const std::string text = location.Get(part::kClassHandle);
  const std::size_t comma = FindLastChar(text, ',');
  const std::string_view handle = std::string_view(text).substr(0, comma);
  const std::string_view id =
      comma == kNotFound ? std::string_view() : std::string_view(text).substr(comma + 1);
  return MakeTypeId(static_cast<ClassId>(Number(id)), static_cast<ClassHandle>(Number(handle)));
}

void SetTypeId(Location& location, ClassId id, TypeId holder) {
  location.Remove(part::kClassId).Set(part::kClassId, std::to_string(id));
  location.Remove(part::kClassHandle)
      .Set(part::kClassHandle, Format("%d%c%d", int(ClassHandleOf(holder)), ',', int(ClassIdOf(holder))));
}

std::optional<std::uint16_t> ObjectKindOfType(std::string_view type) {
  static constexpr std::pair<std::string_view, std::uint16_t> kKindsOfTypes[] = {
      {"window", kObjectKindWindow},     {"user object", kObjectKindUserObject},
      {"menu", kObjectKindMenu},         {"application", kObjectKindApplication},
      {"function", kObjectKindFunction}, {"structure", kObjectKindStructure},
      {"proxy", kObjectKindProxy},       {"recordpane", kObjectKindRecordpane},
  };
  const auto found =
      std::ranges::find_if(kKindsOfTypes, [&](const auto& row) { return EqualsNoCase(row.first, type); });
  return found == std::end(kKindsOfTypes) ? std::nullopt : std::optional(found->second);
}

int BrowseIsSystemMember(std::uint16_t kind, std::string_view name) {
  static constexpr std::string_view kWindowMembers[] = {"control", "menuid"};
  static constexpr std::string_view kMenuMembers[] = {"parentwindow", "item"};
  static constexpr std::string_view kAnyMembers[] = {"control", "menuid", "parentwindow", "item"};
  // For this kind the name does not matter: every member is reported as built in.
  if (kind == kObjectKindEveryMemberBuiltIn) return 0;
  // The joint list serves the kinds without one of their own. "item" therefore gives 1 for a
  // window, but 0 for a menu or a user object. The comparison heeds letter case.
  std::span<const std::string_view> builtIn = kAnyMembers;
  if (kind == kObjectKindWindow) builtIn = kWindowMembers;
  if (kind == kObjectKindMenu) builtIn = kMenuMembers;
  return std::ranges::count(builtIn, name) ? 0 : 1;
}

ItemPtr UB_CreateClassItem(IUB_ServiceContainer* services, const Location& location) {
  return Make<CUB_ClassItem>(services, location);
}
