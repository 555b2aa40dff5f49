#include "framework/list/list_row_sink.h"

#include "framework/item_kinds.h"
#include "framework/list/list_browser.h"

CUB_ListRowSink::CUB_ListRowSink(CUB_ListBrowser& browser, ItemPtr item, CUB_ListRowSink* parent)
    : CUB_ItemSink(std::move(item), parent), browser_(browser) {}

bool CUB_ListRowSink::InsertRow(const RowFill& fill, int at, const std::string* label) {
  const ScopeExit withdrawOnFailure([&] {
    if (lastRow_ < 0) browser_.sinks().UnregisterSink(*this);
  });
  browser_.sinks().RegisterSink(this);

  // The label is asked for when it is shown, and so is every column beside it, whose text the row never
  // sets: the control keeps no copy of any.
  const PropertyReader properties(item());
  const LVITEMA row{.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE,
                    .iItem = at,
                    .state = browser_.StateImageBits(properties),
                    .stateMask = LVIS_STATEIMAGEMASK,
                    .pszText = LPSTR_TEXTCALLBACKA,
                    .iImage = properties.Number(property::kImageIndex).value_or(I_IMAGENONE),
                    .lParam = reinterpret_cast<LPARAM>(this)};
  if (!GetParentSink()->IsShown()) return false;
  lastRow_ = static_cast<int>(browser_.Send(LVM_INSERTITEMA, 0, &row));
  if (lastRow_ < 0) return false;
  NoteShownTexts(fill, properties, label);
  return true;
}

bool CUB_ListRowSink::Expand() {
  if (GetParentSink() || !IsShown()) return false;
  if (filled_) return true;

  const WaitCursor wait;
  const ShownChildren children = browser_.ReadChildren(item());
  if (!IsShown()) return false;

  browser_.DeleteRows();  // Those of a fill that failed half-way.
  std::vector<RowPtr> rows;
  rows.reserve(children.items.size());
  ObjectSlab slab(children.items.size(), sizeof(CUB_ListRowSink));
  for (const ItemPtr& child : children.items)
    rows.push_back(MakeIn<CUB_ListRowSink>(slab, browser_, child, this));
  // In their order from the start, so that each row is written once.
  const std::vector<std::uint32_t> listedAt = browser_.PutInOrder(rows, &children.texts);
  browser_.sinks().Reserve(rows.size());
  bool complete = children.complete;
  const RowFill fill = browser_.StartRowFill();
  for (std::size_t row = 0; row < rows.size(); ++row)
    complete &= rows[row]->InsertRow(fill, kAfterLastRow, &children.texts[listedAt[row]].label);
  filled_ = complete && !rows.empty();
  return filled_;
}

std::optional<int> CUB_ListRowSink::GetRowIndex() {
  if (!IsShown() || lastRow_ < 0) return std::nullopt;
  if (browser_.RowAt(lastRow_).get() != this) {
    const LVFINDINFOA wanted{.flags = LVFI_PARAM, .lParam = reinterpret_cast<LPARAM>(this)};
    lastRow_ = static_cast<int>(browser_.Send(LVM_FINDITEMA, kEveryRow, &wanted));
  }
  return lastRow_ < 0 ? std::nullopt : std::optional(lastRow_);
}

bool CUB_ListRowSink::Select(Scroll scroll) {
  const auto row = GetRowIndex();
  if (!row) return false;
  browser_.SetRowState(*row, LVIS_SELECTED, true);
  if (scroll == Scroll::IntoView && IsShown()) browser_.Send(LVM_ENSUREVISIBLE, *row, TRUE);
  return true;
}

void CUB_ListRowSink::EditLabel() {
  const auto row = GetRowIndex();
  if (!row) return;
  browser_.SetRowState(*row, LVIS_FOCUSED, true);
  browser_.Send(LVM_EDITLABELA, *row);
}

void CUB_ListRowSink::SetColumnTexts(int row, std::span<const CUB_ListColumn> columns) {
  lastRow_ = row;
  // The control asks for the texts when it shows them, and holds none of its own.
  for (int index = 1; index < std::ssize(columns); ++index) {
    const LVITEMA cell{.iSubItem = index, .pszText = LPSTR_TEXTCALLBACKA};
    browser_.Send(LVM_SETITEMTEXTA, row, &cell);
  }
}

void CUB_ListRowSink::NoteShownTexts(const RowFill& fill, const PropertyReader& properties,
                                     const std::string* label) const {
  if (browser_.IsFitting(0))
    browser_.NoteShownText(0, label ? CUB_BrowserView::DisplayLabel(*label, fill.workspace.get())
                                    : CUB_BrowserView::DisplayLabel(properties, fill.workspace.get()));
  for (int index = 1; index < std::ssize(fill.columns); ++index) {
    if (!browser_.IsFitting(index)) continue;
    char asked[ColumnFit::kAskedTextLength + 1];
    if (const auto text = properties.TextIn(asked, fill.columns[index].propertyName))
      browser_.NoteShownText(index, *text);
  }
}

void CUB_ListRowSink::GetColumnText(const CUB_ListColumn& column, std::span<char> text) const {
  if (!UB_GetPropertyIn(text, item(), column.propertyName)) CopyText(text, "");
}

int CUB_ListRowSink::CompareTo(const CUB_ListRowSink& other, const CUB_ListColumn& column) const {
  if (const RowKeys* keys = browser_.sortKeys(); keys && &keys->column() == &column)
    return keys->Compare(sortKey, other.sortKey);
  const CUB_ItemSink* parent = GetParentSink();
  RowKeys keys(column, parent && UB_IsLibraryItem(parent->item()));
  const std::uint32_t mine = keys.Add(item());
  return keys.Compare(mine, keys.Add(other.item()));
}

int CALLBACK UBListViewCompareFunction(LPARAM left, LPARAM right, LPARAM column) {
  return reinterpret_cast<const CUB_ListRowSink*>(left)->CompareTo(
      *reinterpret_cast<const CUB_ListRowSink*>(right), *reinterpret_cast<const CUB_ListColumn*>(column));
}
