#pragma once

// The columns of a list, their texts and the order that they give the rows.

#include <optional>
#include <string>
#include <vector>

#include "base/item_properties.h"
#include "framework/view/item_order.h"
#include "platform/vm_dates.h"

enum class ColumnKind { String, Numeric, Date };

enum class SortState { Ascending, Descending, TypeAndNameAscending, TypeAndNameDescending };

struct CUB_ListColumn {
  std::string label;
  ColumnKind kind = ColumnKind::String;
  SortState sortState = SortState::Ascending;
  std::string propertyName;
  bool sortedOnce = false;  ///< From then on a click on its header changes the state.
  /// What the user or the saved state gave it; without one it fits its header and its content.
  std::optional<int> width;
};

struct ColumnLayout {
  std::vector<CUB_ListColumn> columns;
  bool damaged = false;  ///< The columns are those before a word that is unknown.
};

/// Reads four fields a column, each closed by a comma: "Name,string,tna,Label,".
ColumnLayout ParseColumnLayout(std::string_view text);

/// Reads "135,40,"; what is no number counts as 0.
std::vector<int> ParseColumnWidths(std::string_view text);

struct SortingInfo {
  /// Reads "0,tna,".
  static std::optional<SortingInfo> Parse(std::string_view text);
  std::string Text() const;

  int column;
  SortState state;
};

/// The state after a click on the header. Only the first column also sorts by type.
SortState NextSortState(SortState state, bool isFirstColumn);

/// What orders a row, read once for a whole sort.
struct RowKey {
  /// The entries of a library are not grouped by type unless the column asks for that.
  static RowKey Of(IUB_Item* item, const CUB_ListColumn& column, bool inLibrary, const TypeRanks& ranks);

  int rank = 0;
  /// Compared as `type + text`. Kept apart, each mostly fits in its string without a block of its own.
  std::string type;
  std::string text;
  long long number = 0;
  std::optional<VmDateTime> date;  ///< Nothing for a text that is no date, which comes first.
};

/// Negative when `left` comes first.
int CompareRows(const RowKey& left, const RowKey& right, const CUB_ListColumn& column);
