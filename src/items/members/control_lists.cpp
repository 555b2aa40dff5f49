// The controls of a window or user object, and the controls nested in a control.

#include <span>

#include "base/runtime_block.h"
#include "items/members/class_item.h"

// Both arrays are handed over to owners whose deleters carry the runtime, so the runtime must
// outlive this object.
ClassControls::ClassControls(Runtime* runtime, TypeId type)
    : names(nullptr, {runtime}), ids(nullptr, {runtime}) {
  ClassId* idArray = nullptr;
  names.reset(ListClassControls(runtime, type, &idArray, &count));
  ids.reset(idArray);
  // Loops go by `count` alone, so it must be 0 unless both arrays exist; otherwise they would
  // index a null one.
  if (!names || !ids) count = 0;
}

void CUB_ClassItem::ListControls(ItemCollection& children) {
  IUB_Environment& environment = TargetEnvironment(services(), location());
  Runtime* runtime = environment.runtime;
  TypeId type = ResolveClass(environment);
  // This test needs the kind that ResolveClass has just set, and must precede the class test,
  // since a Recordpane object has no class.
  if (objectKind_ == kObjectKindRecordpane) return ListRecordpaneControls(children);
  if (!IsClass(type)) {
    // The second attempt searches by object name without a library path.
    type = FindClassType(runtime, nullptr, location().Get(part::kObject), objectKind_);
    if (!IsClass(type)) throw ResultError(E_FAIL);
  }

  const ClassControls controls(runtime, type);
  for (int i = 0; i < controls.count; ++i) {
    const std::string_view name = TextOf(controls.names.get()[i]);
    if (BrowseIsSystemMember(objectKind_, name) == 0) continue;
    Location control = location();
    SetCategory(control, kCategoryControl);
    control.Remove(part::kSubitem).Set(part::kSubitem, name);
    // Stores the control's id with the class that holds it. ListControlContents joins such a pair
    // into the control's own type.
    SetTypeId(control, controls.ids.get()[i], type);
    // The wrapper's child is a class item with this location, and its category leads to
    // ListControlContents.
    children.Add(CreateWrapperItem(services(), control, WrapperKind::Control));
  }
}

void CUB_ClassItem::ListControlContents(ItemCollection& children) {
  // Added before the early returns below, so a control whose class cannot be found still offers
  // its member categories.
  children.Add(UB_CreateBrowseCategoriesItem(services(), location()));
  IUB_Environment& environment = TargetEnvironment(services(), location());
  Runtime* runtime = environment.runtime;
  const ClassId controlId =
      static_cast<ClassId>(ParseInt(location().Get(part::kClassId)).value_or(kNoClassId));
  TypeId holder = HolderTypeIdOf(location());
  if (!IsClass(holder)) {
    holder = FindClassType(runtime, nullptr, location().Get(part::kSubitem), objectKind_);
    if (holder == kNoClass) return;
  }
  // A missing id means no nested controls, not a failure.
  if (controlId == kNoClassId) return;

  // The control's own type now serves as the holder of the nested controls, so the same step works
  // at any depth.
  const TypeId own = MakeTypeId(controlId, ClassHandleOf(holder));
  const ClassControls nested(runtime, own);
  for (int i = 0; i < nested.count; ++i) {
    const std::string_view name = TextOf(nested.names.get()[i]);
    if (BrowseIsSystemMember(controlId, name) == 0) continue;
    Location control = location();
    control.Remove(part::kSubitem).Set(part::kSubitem, name);
    SetTypeId(control, nested.ids.get()[i], own);
    SetCategory(control, kCategoryControl);
    children.Add(CreateWrapperItem(services(), control, WrapperKind::NestedControl));
  }
}
