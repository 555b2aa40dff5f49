/*
 * Implements the class item, whose one-letter category decides its label, its picture and the way
 * it lists its members. The constructor reads the letter from the location, and a table maps it to
 * a label and a member function. AddChildren later calls that function, and the listing functions
 * use ResolveClass or TypeOf to find the class in the target's runtime. ResolveClass also records
 * the kind of object, which the listing functions read afterwards.
 */
#include "items/members/class_item.h"

#include <algorithm>

#include "base/services.h"
#include "base/string_table.h"
#include "items/item_images.h"
#include "resources/items/item_ids.h"
#include "resources/picture_ids.h"

namespace {

constexpr UB_ImageKey kCategoryImagesKey = MakeGuid("21069223-B9E2-11D1-A49D-080009DCA9DB");
constexpr UB_ImageKey kObjectImagesKey = MakeGuid("21069224-B9E2-11D1-A49D-080009DCA9DB");
constexpr char kCategoryType[] = "Category";
// Also the answer for any key that a picture table lacks.
constexpr int kDefaultObjectImage = 1;

/// Picture numbers of the object strip, by the run time's kind of class. A part of an object that is an
/// application, a window or a function has the picture of every kind without one of its own.
constexpr std::pair<std::uint16_t, int> kKindImages[] = {
    {0x4062, 7},  {0x406B, 31}, {0x4072, 8},  {0x4085, 9},  {0x4086, 10}, {0x4087, 11}, {0x4088, 12},
    {0x4089, 8},  {0x408B, 13}, {0x408C, 14}, {0x408D, 15}, {0x408E, 16}, {0x408F, 42}, {0x4090, 17},
    {0x4091, 44}, {0x4092, 18}, {0x4093, 19}, {0x4094, 20}, {0x4096, 21}, {0x4098, 4},  {0x409A, 22},
    {0x409B, 23}, {0x409F, 34}, {0x40A1, 24}, {0x40A2, 25}, {0x40A3, 26}, {0x40A4, 27}, {0x40A5, 28},
    {0x40A6, 40}, {0x40A7, 29}, {0x40A9, 30}, {0x40AA, 43}, {0x40AB, 32}, {0x40AC, 45}, {0x40AD, 33},
    {0x40AE, 35}, {0x40AF, 41},
};

// Serves tables with numeric keys and tables with text keys alike. For example, kind 0x4087 gives
// 11, while 0x4099 is not in the table and gives 1.
template <class Key, std::size_t N>
int ImageNumber(const std::pair<Key, int> (&table)[N], const auto& key) {
  const auto found = std::ranges::find(table, key, &std::pair<Key, int>::first);
  return found == std::end(table) ? kDefaultObjectImage : found->second;
}

}  // namespace

int KindImage(std::uint16_t kind) { return ImageNumber(kKindImages, kind); }

const CUB_ClassItem::Category* CUB_ClassItem::FindCategory(char letter) {
  // A label of 0 means that the location's "subitem" names the item. A null function marks a
  // category that has a label but cannot be listed here, so that AddChildren fails for it.
  static constexpr Category kCategories[] = {
      {kCategoryProperties, IDS_CATEGORY_PROPERTIES, &CUB_ClassItem::ListProperties},
      {kCategoryEvents, IDS_CATEGORY_EVENTS, &CUB_ClassItem::ListFunctions},
      {kCategoryFunctions, IDS_CATEGORY_FUNCTIONS, &CUB_ClassItem::ListFunctions},
      {kCategoryExternalFunctions, IDS_CATEGORY_EXTERNAL_FUNCTIONS, nullptr},
      {kCategoryGlobalVariables, IDS_CATEGORY_GLOBAL_VARIABLES, nullptr},
      {kCategoryInstanceVariables, IDS_CATEGORY_INSTANCE_VARIABLES, nullptr},
      {kCategorySharedVariables, IDS_CATEGORY_SHARED_VARIABLES, nullptr},
      {kCategoryStructures, IDS_CATEGORY_STRUCTURES, &CUB_ClassItem::ListStructures},
      {kCategoryControls, IDS_CATEGORY_CONTROLS, &CUB_ClassItem::ListControls},
      {kCategoryControl, 0, &CUB_ClassItem::ListControlContents},
      {kCategoryStructure, 0, &CUB_ClassItem::ListStructureFields},
      {kCategoryRecordpaneControl, 0, &CUB_ClassItem::ListBrowseCategories},
  };
  const auto found = std::ranges::find(kCategories, letter, &Category::letter);
  return found == std::end(kCategories) ? nullptr : found;
}

// The parameter has been moved from by the time category_ is set, so `this->location()` reads the
// copy that the base holds. SetImages needs category_, which is ready before the body runs.
CUB_ClassItem::CUB_ClassItem(IUB_ServiceContainer* services, Location location)
    : CUB_BasicItem(services, std::move(location)), category_(CategoryOf(this->location())) {
  SetImages();
  const Category* category = FindCategory(category_);
  label_ = category && category->labelId ? LoadText(category->labelId) : this->location().Get(part::kSubitem);
  // An item whose location has no "subitem" still gets a label that is not empty.
  if (label_.empty()) label_ = " ";
  SetTypeText(kCategoryType);
  hasChildren_ = true;
}

void CUB_ClassItem::SetImages() {
  const int objects = RegisteredBitmap(services(), kObjectImagesKey, IDB_MEMBER_OBJECTS);
  int number = kDefaultObjectImage;
  switch (category_) {
    case kCategoryControl:
    case kCategoryStructure: {
      // The class is one of the run time of the item's target.
      const IUB_Environment* environment =
          Guarded<IUB_Environment*>(nullptr, [&] { return &TargetEnvironment(services(), location()); });
      // The kind can be asked for only with a runtime and a type id in the location. Without
      // either, `number` stays at 1.
      const auto type = TypeIdOf(location());
      if (environment && environment->runtime && type)
        number = KindImage(vm_ClassGetKind(environment->runtime, *type));
      break;
    }
    case kCategoryRecordpaneControl:
      number = ImageNumber(kRecordpaneControlTypes, location().Get(part::kRecordpaneType));
      break;
    default: {
      const int folder = RegisteredIcons(services(), kCategoryImagesKey, {IDI_FOLDER, IDI_FOLDER_OPEN});
      images_.normal = folder;
      // The open folder is the second of the two icons registered together, hence one after the
      // first.
      images_.expanded = ImageAfter(folder, 1);
      return;
    }
  }
  // The number counts from the strip's first registered picture, so the tables hold offsets, not
  // final image indexes.
  images_.normal = images_.expanded = ImageAfter(objects, number);
}

void CUB_ClassItem::AddChildren(ItemCollection& children) {
  const Category* category = FindCategory(category_);
  // Both an unknown letter and a category without a function end as a failure, not as an empty
  // list.
  if (!category || !category->list) throw ResultError(E_FAIL);
  (this->*category->list)(children);
}

TypeId CUB_ClassItem::ResolveClass(const IUB_Environment& environment) {
  if (!environment.runtime) return kNoClass;
  const std::string type = location().Get(part::kType);
  // The kind is stored before the return for a Recordpane below, because ListControls tests it
  // after this call. A type that is not recognised leaves the earlier kind, at first a window.
  if (const auto kind = ObjectKindOfType(type)) objectKind_ = *kind;
  // No class is looked up for a Recordpane object; callers must expect kNoClass and go by the
  // kind.
  if (EqualsNoCase(type, "recordpane")) return kNoClass;

  return FindClassType(environment.runtime, location().path().c_str(), location().Get(part::kObject),
                       objectKind_);
}

TypeId CUB_ClassItem::TypeOf(const IUB_Environment& environment) {
  const auto type = TypeIdOf(location());
  // ResolveClass runs only when the location holds no type id, so objectKind_ is not updated when
  // it does.
  return type ? *type : ResolveClass(environment);
}
