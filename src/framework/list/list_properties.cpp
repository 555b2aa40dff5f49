// The list's columns and its order, as its owner sets and reads them.

#include "base/host_string.h"
#include "base/string_table.h"
#include "framework/item_kinds.h"
#include "framework/list/list_browser.h"
#include "framework/view/item_order.h"
#include "resources/framework/framework_ids.h"

namespace {

constexpr int kNameColumnWidth = 100;
constexpr int kHeaderPadding = 12;
constexpr int kIconWidth = 16;
/// Room for the sort arrow beside a header's label, at the least.
constexpr int kSortArrowWidth = 16;

/// What the header takes beside a label for the sort arrow: the arrow, as wide as the header is high, with
/// the header's margin before and after it.
int SortArrowRoom(HWND header) {
  RECT bounds{};
  if (!header || !Header_GetItemRect(header, 0, &bounds)) return kSortArrowWidth;
  const int margin = static_cast<int>(SendMessageA(header, HDM_GETBITMAPMARGIN, 0, 0));
  return std::max<int>(kSortArrowWidth, bounds.bottom - bounds.top + 2 * margin);
}

struct DetailColumn {
  UINT labelId;
  const char* propertyName;
  bool sortedOnce;
};

constexpr DetailColumn kDetailColumns[] = {
    {IDS_COLUMN_NAME, property::kLabel, true},
    {IDS_COLUMN_SIZE, property::kSize, false},
    {IDS_COLUMN_TYPE, property::kType, true},
    {IDS_COLUMN_MODIFICATION_DATE, property::kModificationDate, false},
    {IDS_COLUMN_ATTRIBUTES, property::kAttributes, false},
};
constexpr char kDetailWidths[] = "250,100,150,150,100";

}  // namespace

void CUB_ListBrowser::OnControlCreated() {
  if (detail_) return AddDetailColumns();
  UsePainterFont();
  AddNameColumn();
}

void CUB_ListBrowser::AddNameColumn() { InsertHeader(LoadText(IDS_COLUMN_NAME), kNameColumnWidth); }

void CUB_ListBrowser::AddDetailColumns() {
  for (const auto& [labelId, propertyName, sortedOnce] : kDetailColumns)
    AddColumn({.label = LoadText(labelId), .propertyName = propertyName, .sortedOnce = sortedOnce});
  SetColumnWidths(kDetailWidths);
}

bool CUB_ListBrowser::InsertHeader(std::string label, int width) {
  const LVCOLUMNA header{.mask = LVCF_WIDTH | LVCF_TEXT | LVCF_FMT,
                         .fmt = EqualsNoCase(label, LoadText(IDS_COLUMN_SIZE)) ? LVCFMT_RIGHT : LVCFMT_LEFT,
                         .cx = width,
                         .pszText = label.data()};
  return Send(LVM_INSERTCOLUMNA, columns_.size(), &header) >= 0;
}

void CUB_ListBrowser::AddColumn(CUB_ListColumn column) {
  if (InsertHeader(column.label, column.width.value_or(HeaderWidth(column, columns_.empty()))))
    columns_.push_back(std::move(column));
}

int CUB_ListBrowser::HeaderWidth(const CUB_ListColumn& column, bool isFirst) const {
  const auto textWidth = static_cast<int>(Send(LVM_GETSTRINGWIDTHA, 0, column.label.c_str()));
  return textWidth + kHeaderPadding + (isFirst ? kIconWidth : 0);
}

void CUB_ListBrowser::FitColumns() {
  for (int index = 0; index < std::ssize(columns_); ++index)
    if (!columns_[index].width) FitColumn(index);
}

void CUB_ListBrowser::FitColumn(int index) {
  if (const auto width = fitting_ ? fitting_->Width(control(), index) : std::nullopt)
    SetColumnWidth(index, *width);
  else
    Send(LVM_SETCOLUMNWIDTH, index, LVSCW_AUTOSIZE);
  const int header =
      HeaderWidth(columns_[index], index == 0) + SortArrowRoom(reinterpret_cast<HWND>(Send(LVM_GETHEADER)));
  if (GetColumnWidth(index) < header) SetColumnWidth(index, header);
}

void CUB_ListBrowser::OnColumnSized(int index, int width) {
  if (CUB_ListColumn* column = ColumnAt(index)) column->width = width;
}

HRESULT CUB_ListBrowser::SetProperty(IUB_StringObject* name, IUB_StringObject* value) {
  return Run([&] {
    const auto is = [&](const char* wanted) { return EqualsNoCase(UB_StringText(name), wanted); };
    const std::string_view text = UB_StringText(value);
    const bool taken = (is(property::kColumnLayout) && SetColumnLayout(text)) ||
                       (is(property::kColumnWidths) && SetColumnWidths(text)) ||
                       (is(property::kColumnSortingInfo) && SetSortingInfo(text));
    return taken ? S_OK : E_FAIL;
  });
}

HRESULT CUB_ListBrowser::SetIntProperty(IUB_StringObject* name, int value) {
  if (!EqualsNoCase(UB_StringText(name), property::kAutoFitColumnWidth))
    return CUB_BrowserView::SetIntProperty(name, value);
  return AutoFitColumn(value) ? S_OK : E_FAIL;
}

// A column that the user has sized stays as it is.
bool CUB_ListBrowser::AutoFitColumn(int index) {
  const CUB_ListColumn* column = ColumnAt(index);
  if (!column) return false;
  if (!column->width) FitColumn(index);
  return true;
}

std::optional<std::string> CUB_ListBrowser::TextProperty(std::string_view name) const {
  if (EqualsNoCase(name, property::kColumnWidths)) return GetColumnWidths();
  if (EqualsNoCase(name, property::kColumnSortingInfo)) return GetSortingInfo();
  return CUB_BrowserView::TextProperty(name);
}

std::optional<std::string> CUB_ListBrowser::GetSortingInfo() const {
  const CUB_ListColumn* column = ColumnAt(sortColumn_);
  if (!column) return std::nullopt;
  return SortingInfo{sortColumn_, column->sortState}.Text();
}

bool CUB_ListBrowser::SetColumnLayout(std::string_view text) {
  if (text.empty()) return false;
  ColumnLayout layout = ParseColumnLayout(text);
  // A column that stays keeps the width that the user gave it.
  NoCaseMap<int> widths;
  for (const CUB_ListColumn& column : columns_)
    if (column.width) widths.emplace(column.label, *column.width);
  DeleteColumns();
  for (CUB_ListColumn& column : layout.columns) {
    if (const auto kept = widths.find(column.label); kept != widths.end()) column.width = kept->second;
    AddColumn(column);
  }

  if (layout.damaged || columns_.empty()) return false;
  SortByColumn(0);
  FitColumns();
  return true;
}

void CUB_ListBrowser::DeleteColumns() {
  fitting_.reset();
  const auto header = reinterpret_cast<HWND>(Send(LVM_GETHEADER));
  for (int count = header ? Header_GetItemCount(header) : 0; count > 0; --count)
    Send(LVM_DELETECOLUMN, count - 1);
  columns_.clear();
}

bool CUB_ListBrowser::SetColumnWidth(int index, int width) {
  const LVCOLUMNA header{.mask = LVCF_WIDTH, .cx = width};
  return Send(LVM_SETCOLUMNA, index, &header) != 0;
}

int CUB_ListBrowser::GetColumnWidth(int index) const {
  return static_cast<int>(Send(LVM_GETCOLUMNWIDTH, index));
}

bool CUB_ListBrowser::SetColumnWidths(std::string_view text) {
  const std::vector<int> widths = ParseColumnWidths(text);
  for (std::size_t index = 0; index < std::min(widths.size(), columns_.size()); ++index) {
    if (!SetColumnWidth(static_cast<int>(index), widths[index])) return false;
    columns_[index].width = widths[index];
  }
  return true;
}

std::string CUB_ListBrowser::GetColumnWidths() const {
  std::string widths;
  for (int index = 0; index < std::ssize(columns_); ++index)
    widths += std::to_string(GetColumnWidth(index)) + ',';
  return widths;
}

bool CUB_ListBrowser::SetSortingInfo(std::string_view text) {
  const auto info = SortingInfo::Parse(text);
  CUB_ListColumn* column = info ? ColumnAt(info->column) : nullptr;
  if (!column) return false;
  sortColumn_ = info->column;
  column->sortState = info->state;
  column->sortedOnce = true;
  Resort();
  return true;
}

void CUB_ListBrowser::OnColumnClick(int index) {
  CUB_ListColumn* column = ColumnAt(index);
  if (!column) return;
  if (std::exchange(column->sortedOnce, true))
    column->sortState = NextSortState(column->sortState, index == 0);
  sortColumn_ = index;
  Resort();
}

const CUB_ListColumn* CUB_ListBrowser::SortingColumn(int index) const {
  const CUB_ListColumn* column = ColumnAt(index);
  return column && !KeepsChildOrder(rootItem()) ? column : nullptr;
}

void CUB_ListBrowser::SortByColumn(int index) {
  const CUB_ListColumn* column = SortingColumn(index);
  if (column) {
    RowKeys keys(*column, UB_IsLibraryItem(rootItem()));
    keys.Reserve(RowCount());
    for (int row = 0; const RowPtr sink = RowAt(row); ++row) sink->sortKey = keys.Add(sink->item());
    const ScopedValue sorting(sortKeys_, &keys);
    Send(LVM_SORTITEMS, reinterpret_cast<WPARAM>(column),
         reinterpret_cast<LPARAM>(UBListViewCompareFunction));
  }
  ShowSortArrow(column ? index : kNoColumn, column ? column->sortState : SortState::Ascending);
  UpdateRowTexts();
}

// The control's sort keeps rows of equal keys in their order, and so does this one.
std::vector<std::uint32_t> CUB_ListBrowser::PutInOrder(std::vector<RowPtr>& rows,
                                                       const std::vector<ListedTexts>* listed) {
  std::vector<std::uint32_t> order;
  order.reserve(rows.size());
  const CUB_ListColumn* column = SortingColumn(sortColumn_);
  if (column) {
    RowKeys keys(*column, UB_IsLibraryItem(rootItem()));
    keys.Reserve(rows.size(), listed);
    for (std::size_t row = 0; row < rows.size(); ++row)
      order.push_back(keys.Add(rows[row]->item(), listed ? &(*listed)[row] : nullptr));
    StableSortKeepingRuns(
        order, [&](std::uint32_t left, std::uint32_t right) { return keys.Compare(left, right) < 0; });
    std::vector<RowPtr> ordered;
    ordered.reserve(rows.size());
    for (const std::uint32_t key : order) ordered.push_back(std::move(rows[key]));
    rows = std::move(ordered);
  } else {
    for (std::uint32_t row = 0; row < rows.size(); ++row) order.push_back(row);
  }
  ShowSortArrow(column ? sortColumn_ : kNoColumn, column ? column->sortState : SortState::Ascending);
  return order;
}

void CUB_ListBrowser::ShowSortArrow(int sorted, SortState state) const {
  const auto header = reinterpret_cast<HWND>(Send(LVM_GETHEADER));
  const bool ascending = state == SortState::Ascending || state == SortState::TypeAndNameAscending;
  for (int index = 0, count = header ? Header_GetItemCount(header) : 0; index < count; ++index) {
    HDITEMA item{.mask = HDI_FORMAT};
    if (!Header_GetItem(header, index, &item)) continue;
    const int arrow = index != sorted ? 0 : ascending ? HDF_SORTUP : HDF_SORTDOWN;
    if ((item.fmt & (HDF_SORTUP | HDF_SORTDOWN)) == arrow) continue;
    item.fmt = (item.fmt & ~(HDF_SORTUP | HDF_SORTDOWN)) | arrow;
    Header_SetItem(header, index, &item);
  }
}

void CUB_ListBrowser::UpdateRowTexts() {
  for (int row = 0; const RowPtr sink = RowAt(row); ++row) sink->SetColumnTexts(row, columns_);
}
