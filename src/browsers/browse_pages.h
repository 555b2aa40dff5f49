#pragma once

// The tabs of the class browser: what each page lists and offers. Everything that differs from tab to tab
// is a column here.

#include <span>
#include <string_view>

#include "browsers/browser_record.h"

/// The member categories of the right pane. The number is also the category item's image.
enum BrowseCategory : int {
  kBrowseProperties = 1,
  kBrowseEvents = 2,
  kBrowseFunctions = 3,
  kBrowseExternalFunctions = 4,
  kBrowseSystemFunctions = 5,
  kBrowseGlobalVariables = 6,
  kBrowseInstanceVariables = 7,
  kBrowseSharedVariables = 8,
  kBrowseStructures = 9,
};
inline constexpr int kBrowseCategoryCount = 9;

constexpr std::uint16_t CategoryBit(BrowseCategory category) {
  return static_cast<std::uint16_t>(1u << category);
}

/// The string of a category's label.
constexpr UINT CategoryLabel(int category) { return 30370 + static_cast<UINT>(category); }

/// How a page's object list comes about.
/// `RuntimeView`: the run time fills the panes itself.
enum class PageSource {
  TheApplication,
  ObjectsOfKind,
  EnumeratedTypes,
  SystemClasses,
  DataTypes,
  RuntimeView,
  UsesPane
};

/// The kind by which Regenerate knows a proxy, which is no class of the run time.
inline constexpr std::uint16_t kRegenerateProxyKind = 0x0024;

/// The objects of the left pane that Regenerate compiles: their kind and the type code of their entries.
struct BrowseRegeneration {
  std::uint16_t kind = 0;
  std::string_view typeCode;  ///< Empty on a page that regenerates nothing.
};

struct BrowseTab {
  UINT text;
  BrowsePage page;
  PageSource source;
  std::uint16_t kind;             ///< Of the objects that the page lists.
  UINT label;                     ///< The kind's name in the loading text; 0 for none.
  std::uint32_t defaultCategory;  ///< The category code until a category item is opened.
  std::uint16_t categories;       ///< `CategoryBit`s, shown in the order of their numbers.
  bool hasRightPane;
  bool hasHierarchy;
  bool canEdit;
  BrowseRegeneration regeneration;
  bool canCopy;  ///< The tab change enables Copy and Paste.
};

/// In the order of the tab control.
std::span<const BrowseTab> BrowseTabs();
/// Null for a page without a row.
const BrowseTab* BrowseTabOfPage(BrowsePage page);
/// The slot of a page's object list in the record, or -1 for a page without one.
int BrowseListSlot(BrowsePage page);
