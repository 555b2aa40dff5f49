#pragma once

#include <climits>

#include "framework/list/column_fit.h"
#include "framework/list/list_row_sink.h"
#include "framework/view/browser_view.h"

/// As a row index: all rows, or in a search, none to start after.
inline constexpr int kEveryRow = -1;
inline constexpr int kNoColumn = -1;
/// As the place of a new row: after the last, which the control takes for any place beyond its rows.
inline constexpr int kAfterLastRow = INT_MAX;

/// Shows the children of one item as rows, with a column for each of some of their properties.
class CUB_ListBrowser : public CUB_BrowserView {
 public:
  /// With `detail` the list starts with the columns of a file list, otherwise with the name alone.
  CUB_ListBrowser(IUB_ServiceContainer* services, bool detail);

  HRESULT WINAPI Up() override;
  HRESULT WINAPI CanGoUp(BOOL* can) override;
  HRESULT WINAPI SelectAll() override;
  HRESULT WINAPI ClearSelection() override;

  HRESULT WINAPI SetProperty(IUB_StringObject* name, IUB_StringObject* value) override;
  HRESULT WINAPI GetIntProperty(IUB_StringObject*, int*) override { return E_NOTIMPL; }
  HRESULT WINAPI SetIntProperty(IUB_StringObject* name, int value) override;

  // For the sinks.

  int RowCount() const { return static_cast<int>(Send(LVM_GETITEMCOUNT)); }
  /// Empty for a row that does not exist.
  RowPtr RowAt(int row) const;
  void SetRowState(int row, UINT state, bool on);
  void DeleteRows();
  RowFill StartRowFill() const { return {columns_, workspace()}; }
  /// Puts the rows into the current order and writes their texts.
  void Resort() { SortByColumn(sortColumn_); }
  /// Sorts rows that are not shown yet as the current column sorts those that are, and marks its header.
  /// Gives for each row where it stood before. `listed`, where given, holds what the listing of the rows'
  /// items read of each, in the order of `rows`.
  std::vector<std::uint32_t> PutInOrder(std::vector<RowPtr>& rows,
                                        const std::vector<ListedTexts>* listed = nullptr);
  /// Those of the rows while the control sorts them; null at other times.
  const RowKeys* sortKeys() const { return sortKeys_; }
  /// While the list shows a new root, the texts that its rows show are noted so as to fit the columns.
  bool IsFitting(int column) const { return fitting_ && fitting_->IsFitted(column); }
  void NoteShownText(int column, std::string_view text) {
    if (fitting_) fitting_->Note(column, text);
  }

 private:
  void OnControlCreated() override;
  void ShowNewRoot(const ItemPtr& item, RootMode mode) override;
  bool RemoveItemNode(CUB_ItemSink& sink) override;
  void ClearAll() override;
  void Rebuild() override;
  std::vector<ItemPtr> CollectSelectedItems() const override;
  Hit HitTestPoint(POINT point) const override;
  void PrepareNavigationMenu(CUB_PopupMenu& menu) override;

  /// The next row after `row` that has the LVNI_ state; negative when there is none.
  int NextRow(int row, UINT state) const;
  void SelectAgain(const std::vector<ItemPtr>& items);
  /// The keys go back to the item's row, or, when it went, to the one that stands in its place.
  void FocusAgain(const ItemPtr& item, int row);
  /// Lists the root anew into the rows that stand, which keep their selection, and fits the columns. False,
  /// with the rows as they stood, where the listing cannot be merged.
  bool MergeListing(const RowPtr& focused, int focusedRow);

  LRESULT OnControlNotify(const NMHDR& header) override;
  bool FireRowEvent(Event code, int row);
  /// Answers the control's question for a text beside a label.
  void ShowCellText(LVITEMA& cell) const;
  bool OnDoubleClick();
  bool OnKeyDown(WORD key);
  void OnEvent(Event code, void* a, void* b) override;
  bool AreSeveralLibrariesSelected() const;

  std::optional<std::string> TextProperty(std::string_view name) const override;
  /// Null for a column that does not exist.
  CUB_ListColumn* ColumnAt(int index) {
    return index >= 0 && index < std::ssize(columns_) ? &columns_[index] : nullptr;
  }
  const CUB_ListColumn* ColumnAt(int index) const {
    return const_cast<CUB_ListBrowser*>(this)->ColumnAt(index);
  }
  void AddDetailColumns();
  /// The header of a list without a layout, which has no column of its own.
  void AddNameColumn();
  bool InsertHeader(std::string label, int width);
  void AddColumn(CUB_ListColumn column);
  void DeleteColumns();
  bool SetColumnLayout(std::string_view text);
  bool SetColumnWidth(int index, int width);
  int GetColumnWidth(int index) const;
  bool SetColumnWidths(std::string_view text);
  std::string GetColumnWidths() const;
  bool AutoFitColumn(int index);
  /// What the column's label needs.
  int HeaderWidth(const CUB_ListColumn& column, bool isFirst) const;
  /// Sizes each column that has no width of its own to its header and its content.
  void FitColumns();
  void FitColumn(int index);
  /// The user has dragged the column's edge.
  void OnColumnSized(int index, int width);
  bool SetSortingInfo(std::string_view text);
  /// Nothing while the list has no column to sort by.
  std::optional<std::string> GetSortingInfo() const;
  void OnColumnClick(int index);
  /// Null while the rows keep the order of the children.
  const CUB_ListColumn* SortingColumn(int index) const;
  void SortByColumn(int index);
  /// Marks the header of the column that the rows are sorted by, and only that one.
  void ShowSortArrow(int sorted, SortState state) const;
  void UpdateRowTexts();

  static const Traits kTraits;

  bool detail_;
  std::vector<CUB_ListColumn> columns_;
  int sortColumn_ = 0;
  bool announcingRemoval_ = false;
  /// While a new root fills the list and its listeners hear that it is shown, or a listing is merged.
  std::optional<ColumnFit> fitting_;
  const RowKeys* sortKeys_ = nullptr;
  /// What the last fill measured, which fits the columns again after a merge.
  std::optional<ColumnFit> lastFit_;
};
