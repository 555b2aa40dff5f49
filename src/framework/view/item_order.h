#pragma once

// How items are ordered. A key is read from an item once for a whole sort.

#include <string>

#include "api/item.h"
#include "base/text.h"

/// Folders come first, then workspaces, targets, libraries and the rest. The texts are read once, for a
/// whole sort.
class TypeRanks {
 public:
  TypeRanks();

  int Of(std::string_view type) const;
  bool IsDrive(std::string_view type) const { return EqualsNoCase(type, drive_); }

 private:
  std::string ranked_[4];
  std::string drive_;
};

/// What orders the siblings of a tree.
struct NodeKey {
  enum class Kind { Ordinary, Category, Text };

  static NodeKey Of(IUB_Item* item, const TypeRanks& ranks = TypeRanks());

  Kind kind = Kind::Ordinary;
  bool isDrive = false;
  int image = 0;  ///< Of a text item.
  int rank = 0;
  std::string name;
};

/// Negative when `left` comes first. Categories stay where they are.
int CompareNodes(const NodeKey& left, const NodeKey& right);

/// The types of the items that stand for a heading or a line of text.
inline constexpr char kCategoryType[] = "Category";
inline constexpr char kTextItemType[] = "TextItem";
