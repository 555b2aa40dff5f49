#pragma once

#include <span>

#include "base/object_slab.h"
#include "framework/list/list_column.h"
#include "framework/view/item_sink.h"
#include "platform/workspace.h"

class CUB_ListBrowser;
class CUB_ListRowSink;

/// A row deleted or inserted among others shifts every row after it in the control, so a refresh that would
/// change more rows than this lists the root anew, which keeps it linear in the rows.
inline constexpr std::size_t kMostRowsChangedInPlace = 1024;

using RowPtr = UB_InterfacePtr<CUB_ListRowSink>;

/// What the rows of one fill of the list share, read once for all of them.
struct RowFill {
  std::span<const CUB_ListColumn> columns;
  UB_InterfacePtr<IUB_Workspace> workspace;  ///< Whose targets the rows show by the names that it gives.
};

/// A row of the list, or the item whose children the list shows. That one has no row, and only it expands.
class CUB_ListRowSink : public CUB_ItemSink, public SlabPlaced {
 public:
  // The rows of a fill share blocks.
  using SlabPlaced::operator new;
  using SlabPlaced::operator delete;

  CUB_ListRowSink(CUB_ListBrowser& browser, ItemPtr item, CUB_ListRowSink* parent);

  bool Select(Scroll scroll) override;
  bool Expand() override;
  bool IsExpanded() const override { return filled_; }
  void EditLabel() override;
  /// Lists the children anew into the rows that stand, which then show what `Expand` shows in an empty
  /// list: a row whose child is still there keeps its sink, its state and the item of the new listing.
  /// False, before any row has changed, where the rows and the children do not pair by their locations or
  /// where more than `kMostRowsChangedInPlace` rows would go or come.
  bool ListAgain();

  /// Nothing when the sink has no row.
  std::optional<int> GetRowIndex();
  /// Has the row, which is this sink's, ask for its texts beside the label.
  void SetColumnTexts(int row, std::span<const CUB_ListColumn> columns);
  /// What the row shows in the column; the empty text for a property that the item does not have.
  void GetColumnText(const CUB_ListColumn& column, std::span<char> text) const;
  /// Notes the texts of the row in the columns that the list is fitting.
  void NoteShownTexts(const RowFill& fill) const { NoteShownTexts(fill, PropertyReader(item())); }

  /// Compares the rows as the column orders them. During a sort of the list the keys read for it count,
  /// otherwise the two items are read.
  int CompareTo(const CUB_ListRowSink& other, const CUB_ListColumn& column) const;

  std::uint32_t sortKey = 0;  ///< Its key among the `RowKeys` of a sort of the list.

 private:
  struct StandingRow;

  /// Registers the sink and inserts its row at `row` with the texts of the columns; when that fails the
  /// sink is withdrawn. `label`, where given, is the item's as its listing read it.
  bool InsertRow(const RowFill& fill, int row, const std::string* label = nullptr);
  void NoteShownTexts(const RowFill& fill, const PropertyReader& properties,
                      const std::string* label = nullptr) const;
  /// The rows in their order, each sink noting where it stands.
  std::vector<StandingRow> ReadStandingRows() const;
  /// The rows that stay take the items of the new listing and their pictures, and `rows`, the sinks of the
  /// listing in the order of the children, is put into the order that the list shows.
  void TakeListing(std::vector<RowPtr>& rows, const std::vector<StandingRow>& standing,
                   const std::vector<int>& pairs, const std::vector<ItemPtr>& children);
  /// Puts the rows that stay into the order of the new listing, before the new rows come between them.
  void OrderKeptRows(const std::vector<RowPtr>& rows) const;
  static int CALLBACK CompareListedPlaces(LPARAM left, LPARAM right, LPARAM);

  CUB_ListBrowser& browser_;  ///< Only to be used while the sink is shown.
  int lastRow_ = -1;          ///< Where the row was last seen, which spares the search.
  int listedAt_ = 0;          ///< Its place in a new listing, while that is merged into the rows.
  bool filled_ = false;
};

/// Compares two rows, given by their data, by the `CUB_ListColumn` that their keys were read for.
extern "C" int CALLBACK UBListViewCompareFunction(LPARAM left, LPARAM right, LPARAM column);
