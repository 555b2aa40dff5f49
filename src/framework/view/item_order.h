#pragma once

// How items are ordered. A key is read from an item once for a whole sort.

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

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

/// What `std::ranges::stable_sort` gives, in fewer comparisons where the elements come in a few runs that
/// are in order already, as the kinds of a library list their entries: the runs are merged, each with the
/// next. Elements in many short runs are sorted as usual.
template <class T, class Less>
void StableSortKeepingRuns(std::vector<T>& elements, Less less) {
  // Merging pays while a run holds this many elements on average.
  constexpr std::size_t kShortestMergedRun = 16;
  std::vector<std::size_t> starts{0};
  for (std::size_t at = 1; at < elements.size(); ++at)
    if (less(elements[at], elements[at - 1])) starts.push_back(at);
  if (starts.size() * kShortestMergedRun > elements.size()) {
    std::ranges::stable_sort(elements, less);
    return;
  }
  const auto at = [&](std::size_t index) { return elements.begin() + static_cast<std::ptrdiff_t>(index); };
  while (starts.size() > 1) {
    std::vector<std::size_t> merged;
    for (std::size_t run = 0; run < starts.size(); run += 2) {
      merged.push_back(starts[run]);
      if (run + 1 == starts.size()) continue;
      const std::size_t end = run + 2 < starts.size() ? starts[run + 2] : elements.size();
      std::inplace_merge(at(starts[run]), at(starts[run + 1]), at(end), less);
    }
    starts = std::move(merged);
  }
}

/// The types of the items that stand for a heading or a line of text.
inline constexpr char kCategoryType[] = "Category";
inline constexpr char kTextItemType[] = "TextItem";
