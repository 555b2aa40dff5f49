/*
 * Builds a sort key from an item's type, label and properties, then compares two keys without
 * going back to the items.
 */
#include "framework/view/item_order.h"

#include "base/string_table.h"
#include "framework/item_kinds.h"

TypeRanks::TypeRanks()
    : ranked_{LoadText(IDS_TYPE_FOLDERS), LoadText(IDS_TYPE_WORKSPACES), LoadText(IDS_TYPE_TARGETS),
              LoadText(IDS_TYPE_LIBRARY)},
      drive_(LoadText(IDS_TYPE_DRIVE)) {}

int TypeRanks::Of(std::string_view type) const {
  int rank = 0;
  for (const std::string& ranked : ranked_) {
    if (EqualsNoCase(type, ranked)) break;
    ++rank;
  }
  // A type that matches none of the four texts gets 4, one past the library's 3, and so ranks
  // last.
  return rank;
}

NodeKey NodeKey::Of(IUB_Item* item, const TypeRanks& ranks) {
  const std::string type = TypeOf(item);
  NodeKey key{.rank = ranks.Of(type), .name = LabelOf(item)};
  if (EqualsNoCase(type, kCategoryType)) {
    key.kind = Kind::Category;
  } else if (EqualsNoCase(type, kTextItemType)) {
    key.kind = Kind::Text;
    key.image = UB_GetIntProperty(item, property::kImageIndex).value_or(0);
  } else if (ranks.IsDrive(type)) {
    key.isDrive = true;
    key.name = UB_GetProperty(item, property::kSortOn).value_or(key.name);
  }
  return key;
}

int CompareNodes(const NodeKey& left, const NodeKey& right) {
  using enum NodeKey::Kind;
  if (left.kind == Category || right.kind == Category) return 0;
  // Text items with images 2 and 5 give -3, so the lower image comes first; with equal images the
  // rank and then the name decide.
  if (left.kind == Text && right.kind == Text && left.image != right.image) return left.image - right.image;
  return left.rank != right.rank ? left.rank - right.rank : CompareNoCase(left.name, right.name);
}
