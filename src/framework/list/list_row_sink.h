#pragma once

#include <span>

#include "framework/list/list_column.h"
#include "framework/view/item_sink.h"

class CUB_ListBrowser;

/// A row of the list, or the item whose children the list shows. That one has no row, and only it expands.
class CUB_ListRowSink : public CUB_ItemSink {
 public:
  CUB_ListRowSink(CUB_ListBrowser& browser, ItemPtr item, CUB_ListRowSink* parent);

  bool Select(Scroll scroll) override;
  bool Expand() override;
  bool IsExpanded() const override { return filled_; }
  void EditLabel() override;

  /// Nothing when the sink has no row.
  std::optional<int> GetRowIndex();
  /// Has the row, which is this sink's, ask for its texts beside the label.
  void SetColumnTexts(int row, std::span<const CUB_ListColumn> columns);
  /// What the row shows in the column; the empty text for a property that the item does not have.
  void GetColumnText(const CUB_ListColumn& column, std::span<char> text) const;

  RowKey sortKey;  ///< Read before the rows are sorted.

 private:
  /// Registers the sink and appends its row with the texts of the columns; when that fails the sink is
  /// withdrawn.
  bool InsertRow(std::span<const CUB_ListColumn> columns);

  CUB_ListBrowser& browser_;  ///< Only to be used while the sink is shown.
  int lastRow_ = -1;          ///< Where the row was last seen, which spares the search.
  bool filled_ = false;
};

using RowPtr = UB_InterfacePtr<CUB_ListRowSink>;

/// Compares two rows, given by their data, by the `CUB_ListColumn` that their keys were read for.
extern "C" int CALLBACK UBListViewCompareFunction(LPARAM left, LPARAM right, LPARAM column);
