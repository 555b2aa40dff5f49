#include <algorithm>

#include "base/string_table.h"
#include "items/members/object_browser.h"
#include "resources/items/item_ids.h"
#include "resources/shared_ids.h"

namespace {

/// The categories of an object of each type, in the order in which they are shown.
constexpr std::pair<UINT, std::string_view> kCategoriesOfTypes[] = {
    {IDS_TYPE_APPLICATION, "pefs"},  {IDS_TYPE_RECORDPANE, "pc"}, {IDS_TYPE_FUNCTION, "fs"},
    {IDS_TYPE_PROXY, "pef"},         {IDS_TYPE_STRUCTURE, "p"},   {IDS_TYPE_WINDOW, "pefsc"},
    {IDS_TYPE_USER_OBJECT, "pefsc"}, {IDS_TYPE_MENU, "pefsc"},    {IDS_CATEGORY_CONTROLS, "pe"},
};

/// Those of a control, a structure and a control of a Recordpane object.
constexpr std::pair<std::string_view, std::string_view> kCategoriesOfParts[] = {
    {"b", "pef"}, {"d", "p"}, {"w", "p"}};

bool UB_StringIdMatches(UINT id, std::string_view text) { return EqualsNoCase(LoadText(id), text); }

std::string_view CategoriesOf(const Location& location) {
  const std::string browse = location.Get(part::kBrowse);
  for (const auto& [letter, categories] : kCategoriesOfParts)
    if (location.Has(part::kBrowse) && EqualsNoCase(browse, letter)) return categories;
  const std::string type = location.Get(part::kType);
  for (const auto& [typeId, categories] : kCategoriesOfTypes)
    if (UB_StringIdMatches(typeId, type)) return categories;
  return {};
}

/// The member categories of an object, a control or a structure.
class CUB_BrowseCategoriesItem final : public CUB_ParentsItem {
 public:
  CUB_BrowseCategoriesItem(IUB_ServiceContainer* services, Location location)
      : CUB_ParentsItem(services, std::move(location)), categories_(CategoriesOf(this->location())) {
    label_ = LoadText(IDS_BROWSE_CATEGORIES);
    SetTypeText(label_);
    hasChildren_ = !categories_.empty();
  }

 private:
  void AddChildren(ItemCollection& children) override {
    if (categories_.empty()) throw ResultError(E_FAIL);
    for (const char letter : categories_) {
      Location category = location();
      SetCategory(category, letter);
      children.Add(UB_CreateClassItem(services(), category));
    }
  }

  std::string_view categories_;  ///< One of the texts above.
};

}  // namespace

ItemPtr UB_CreateBrowseCategoriesItem(IUB_ServiceContainer* services, const Location& location) {
  return Make<CUB_BrowseCategoriesItem>(services, location);
}
