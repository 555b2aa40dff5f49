#pragma once

// The children of an item are categories. A browser shows no category itself, but the members of those
// that its options list, all merged.

#include "base/item_properties.h"
#include "framework/options/browse_options.h"

struct ChildFilter {
  const BrowseOptionTables& options;
  std::optional<std::string> fileFilter;
  bool showsGenerated;  ///< Items with "@1" or "@2" in their labels.
};

/// What a walk read of an item to tell whether it is shown.
struct ListedTexts {
  std::string type;
  std::string label;
};

struct ShownChildren {
  std::vector<ItemPtr> items;      ///< In the order of their categories.
  std::vector<ListedTexts> texts;  ///< Of each of `items`, at its place.
  bool complete = true;            ///< False when the walk ended at a file without a type.
};

/// The categories of one walk share what they read of the storage behind them (`ListingBatch`).
ShownChildren ListShownChildren(IUB_Item* item, const ChildFilter& filter);

/// True when one of the item's categories is listed, whatever it holds.
bool HasShownChildren(IUB_Item* item, const BrowseOptionTables& options);

/// True when a listed category, or any category of a target, says that it has members.
bool HasExpandableChildren(IUB_Item* item, const BrowseOptionTables& options);

/// What contains the item, by its category that leads upwards; empty when there is nothing.
ItemPtr UB_FindDefaultParent(IUB_Item* item);
