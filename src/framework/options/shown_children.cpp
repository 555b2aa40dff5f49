#include "framework/options/shown_children.h"

#include <algorithm>

#include "base/listing_batch.h"
#include "base/string_table.h"
#include "framework/item_kinds.h"

namespace {

bool LeadsUpwards(const ItemPtr& category) {
  return UB_GetIntProperty(category.get(), property::kIsDefaultParents).value_or(0) != 0;
}

std::vector<ItemPtr> CategoriesOf(IUB_Item* item) {
  std::vector<ItemPtr> categories = ChildrenOf(item);
  std::erase_if(categories, LeadsUpwards);
  return categories;
}

class CategoryWalk {
 public:
  CategoryWalk(IUB_Item* item, const ChildFilter& filter) : filter_(filter), parentType_(TypeOf(item)) {}

  /// The members of a category, with what tells which of them are shown.
  struct Members {
    /// This category holds all that is on disk, so each of its members counts under the category of its type.
    bool mixed = false;
    bool holdsLibraries = false;
    std::vector<ItemPtr> items;
  };

  /// None for a category that is not listed. Nothing when the walk cannot go on.
  std::optional<Members> Fetch(IUB_Item* category) const {
    const std::string categoryType = TypeOf(category);
    const bool mixed = EqualsNoCase(categoryType, files_);
    if (!mixed && !IsListed(categoryType)) return Members{};

    // A category without members of its own fails to give them. One that ran out of memory has some that
    // are not listed: the walk is then short, not complete.
    UB_InterfacePtr<IEnumUnknown> members;
    if (category->GetChildren(members.put()) == E_OUTOFMEMORY) return std::nullopt;
    return Members{mixed, !mixed && EqualsNoCase(categoryType, libraries_), Elements<IUB_Item>(members)};
  }

  /// False when the walk cannot go on.
  bool AddShown(Members& members, ShownChildren& shown) const {
    // The members of a category mostly share a type, whose options are then looked up once.
    TypeOptions options;
    for (ItemPtr& member : members.items) {
      const PropertyReader properties(member.get());
      auto type = properties.Text(property::kType);
      auto label = properties.Text(property::kLabel);
      if (members.mixed && !type) return false;
      if (!type || !label || !IsItemShown(options.Of(filter_.options, *type), *label)) continue;
      if (members.mixed ? IsFileShown(*type, *label)
                        : !members.holdsLibraries || MatchesFileFilter(filter_.fileFilter, *label)) {
        shown.items.push_back(std::move(member));
        shown.texts.push_back({std::move(*type), std::move(*label)});
      }
    }
    return true;
  }

 private:
  /// The options of the type that came last.
  class TypeOptions {
   public:
    const CUB_BrowserOptions* Of(const BrowseOptionTables& tables, const std::string& type) {
      if (!found_ || type != type_) {
        found_ = tables.Find(type);
        type_ = type;
      }
      return *found_;
    }

   private:
    std::string type_;
    std::optional<const CUB_BrowserOptions*> found_;
  };

  bool IsListed(std::string_view category) const {
    return filter_.options.IsCategoryShown(parentType_, category);
  }

  bool IsItemShown(const CUB_BrowserOptions* options, const std::string& label) const {
    const bool generated = FindText(label, "@1") != kNotFound || FindText(label, "@2") != kNotFound;
    return (filter_.showsGenerated || !generated) && BrowseOptionTables::MatchesName(options, label);
  }

  bool IsFileShown(const std::string& type, const std::string& label) const {
    const auto category = categoryOfFile_.find(type);
    if (category == categoryOfFile_.end()) return IsListed(type);
    return IsListed(category->second) && MatchesFileFilter(filter_.fileFilter, label);
  }

  const ChildFilter& filter_;
  const std::string parentType_;
  const std::string files_ = LoadText(IDS_TYPE_FILES);
  const std::string libraries_ = LoadText(IDS_TYPE_LIBRARIES);
  const NoCaseMap<std::string> categoryOfFile_ = {
      {LoadText(IDS_TYPE_FILE), files_},
      {LoadText(IDS_TYPE_LIBRARY), libraries_},
      {LoadText(IDS_TYPE_TARGETS), LoadText(IDS_TYPE_TARGETS)},
      {LoadText(IDS_TYPE_WORKSPACES), LoadText(IDS_TYPE_WORKSPACES)},
  };
};

}  // namespace

ShownChildren ListShownChildren(IUB_Item* item, const ChildFilter& filter) {
  const ListingBatch batch;
  const CategoryWalk walk(item, filter);
  ShownChildren shown;
  std::vector<CategoryWalk::Members> fetched;
  for (const ItemPtr& category : CategoriesOf(item)) {
    auto members = walk.Fetch(category.get());
    if (!members) {
      shown.complete = false;
      break;
    }
    fetched.push_back(std::move(*members));
  }
  // A walk has a few categories, and most of their members are shown: the lists take their room once.
  std::size_t count = 0;
  for (const CategoryWalk::Members& members : fetched) count += members.items.size();
  shown.items.reserve(count);
  shown.texts.reserve(count);
  for (CategoryWalk::Members& members : fetched) {
    if (!walk.AddShown(members, shown)) {
      shown.complete = false;
      break;
    }
  }
  return shown;
}

bool HasShownChildren(IUB_Item* item, const BrowseOptionTables& options) {
  const std::string type = TypeOf(item);
  return std::ranges::any_of(CategoriesOf(item), [&](const ItemPtr& category) {
    return options.IsCategoryShown(type, TypeOf(category.get()));
  });
}

bool HasExpandableChildren(IUB_Item* item, const BrowseOptionTables& options) {
  const ListingBatch batch;
  const std::string type = TypeOf(item);
  return std::ranges::any_of(CategoriesOf(item), [&](const ItemPtr& category) {
    return (options.IsCategoryShown(type, TypeOf(category.get())) || UB_IsTargetItem(item)) &&
           FetchValue(category, &IUB_Item::HasChildren);
  });
}

ItemPtr UB_FindDefaultParent(IUB_Item* item) {
  for (const ItemPtr& category : ChildrenOf(item)) {
    if (!LeadsUpwards(category)) continue;
    if (const auto parents = ChildrenOf(category.get()); !parents.empty()) return parents.front();
  }
  return {};
}
