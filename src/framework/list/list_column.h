#pragma once

// The columns of a list, their texts and the order that they give the rows.

#include <cstdint>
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

struct ListedTexts;

/// What orders the rows of one sort, read once from their items and kept side by side: the texts of all
/// rows lie one after another in one block, which spares a block for each.
class RowKeys {
 public:
  /// The entries of a library are not grouped by type unless the column asks for that.
  RowKeys(const CUB_ListColumn& column, bool inLibrary);

  /// Makes room for the keys of so many more rows, and for their texts where `listed` gives what the listing
  /// of the rows read of them.
  void Reserve(std::size_t rows, const std::vector<ListedTexts>* listed = nullptr);
  /// Reads the key of the item's row; the keys are numbered from 0 in the order in which they come. What the
  /// listing of the item read of it, where given, is not read again.
  std::uint32_t Add(IUB_Item* item, const ListedTexts* listed = nullptr);
  /// Negative when the row of key `left` comes first.
  int Compare(std::uint32_t left, std::uint32_t right) const;
  const CUB_ListColumn& column() const { return column_; }

 private:
  struct Key {
    int rank = 0;
    long long number = 0;
    std::optional<VmDateTime> date;  ///< Nothing for a text that is no date, which comes first.
    std::uint32_t end = 0;           ///< Of its text, which begins where the text of the key before ends.
  };

  int CompareAscending(std::uint32_t left, std::uint32_t right) const;
  std::string_view TextOf(std::uint32_t key) const;

  const CUB_ListColumn& column_;
  bool inLibrary_;
  bool ordersByLabel_;
  TypeRanks ranks_;
  std::vector<Key> keys_;
  /// Of each key, a string column's type and text, lowered as one, which then compare byte for byte as
  /// they would without regard to case.
  std::string texts_;
};
