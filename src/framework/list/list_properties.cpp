// The list's columns and its order, as its owner sets and reads them.

#include "base/host_string.h"
#include "base/string_table.h"
#include "framework/item_kinds.h"
#include "framework/list/list_browser.h"
#include "resources/framework/framework_ids.h"

namespace {

constexpr int kNameColumnWidth = 100;
constexpr int kHeaderPadding = 12;
constexpr int kIconWidth = 16;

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
  InsertHeader(LoadText(IDS_COLUMN_NAME), kNameColumnWidth);
}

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
  const auto textWidth = static_cast<int>(Send(LVM_GETSTRINGWIDTHA, 0, column.label.c_str()));
  if (InsertHeader(column.label, textWidth + kHeaderPadding + (columns_.empty() ? kIconWidth : 0)))
    columns_.push_back(std::move(column));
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
  if (!HasColumn(value)) return E_FAIL;
  Send(LVM_SETCOLUMNWIDTH, value, LVSCW_AUTOSIZE);
  return S_OK;
}

std::optional<std::string> CUB_ListBrowser::TextProperty(std::string_view name) const {
  if (EqualsNoCase(name, property::kColumnWidths)) return GetColumnWidths();
  if (EqualsNoCase(name, property::kColumnSortingInfo) && HasColumn(sortColumn_))
    return SortingInfo{sortColumn_, columns_[sortColumn_].sortState}.Text();
  return CUB_BrowserView::TextProperty(name);
}

bool CUB_ListBrowser::SetColumnLayout(std::string_view text) {
  if (text.empty()) return false;
  const ColumnLayout layout = ParseColumnLayout(text);

  const auto header = reinterpret_cast<HWND>(Send(LVM_GETHEADER));
  for (int count = header ? Header_GetItemCount(header) : 0; count > 0; --count)
    Send(LVM_DELETECOLUMN, count - 1);
  columns_.clear();
  for (const CUB_ListColumn& column : layout.columns) AddColumn(column);

  if (layout.damaged || columns_.empty()) return false;
  SortByColumn(0);
  return true;
}

bool CUB_ListBrowser::SetColumnWidths(std::string_view text) {
  const std::vector<int> widths = ParseColumnWidths(text);
  for (std::size_t index = 0; index < std::min(widths.size(), columns_.size()); ++index) {
    const LVCOLUMNA header{.mask = LVCF_WIDTH, .cx = widths[index]};
    if (!Send(LVM_SETCOLUMNA, index, &header)) return false;
  }
  return true;
}

std::string CUB_ListBrowser::GetColumnWidths() const {
  std::string widths;
  for (std::size_t index = 0; index < columns_.size(); ++index)
    widths += std::to_string(Send(LVM_GETCOLUMNWIDTH, index)) + ',';
  return widths;
}

bool CUB_ListBrowser::SetSortingInfo(std::string_view text) {
  const auto info = SortingInfo::Parse(text);
  if (!info || !HasColumn(info->column)) return false;
  sortColumn_ = info->column;
  columns_[sortColumn_].sortState = info->state;
  columns_[sortColumn_].sortedOnce = true;
  Resort();
  return true;
}

void CUB_ListBrowser::OnColumnClick(int index) {
  if (!HasColumn(index)) return;
  CUB_ListColumn& column = columns_[index];
  if (std::exchange(column.sortedOnce, true)) column.sortState = NextSortState(column.sortState, index == 0);
  sortColumn_ = index;
  Resort();
}

void CUB_ListBrowser::SortByColumn(int index) {
  if (HasColumn(index) && !KeepsChildOrder(rootItem())) {
    const bool inLibrary = UB_IsLibraryItem(rootItem());
    for (int row = 0; const RowPtr sink = RowAt(row); ++row)
      sink->sortKey = RowKey::Of(sink->item(), columns_[index], inLibrary);
    Send(LVM_SORTITEMS, reinterpret_cast<WPARAM>(&columns_[index]),
         reinterpret_cast<LPARAM>(UBListViewCompareFunction));
  }
  for (int row = 0; const RowPtr sink = RowAt(row); ++row) sink->SetColumnTexts(row, columns_);
}
