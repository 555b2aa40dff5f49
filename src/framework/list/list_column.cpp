#include "framework/list/list_column.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <span>

#include "framework/item_kinds.h"
#include "framework/text_fields.h"
#include "framework/view/item_order.h"

namespace {

// In the order of the enumerators.
constexpr std::string_view kKindWords[] = {"string", "numeric", "date"};
constexpr std::string_view kStateWords[] = {"a", "d", "tna", "tnd"};

/// The fields of a column in the layout text, in their order.
enum ColumnField : std::size_t { kLabelField, kKindField, kStateField, kPropertyField, kColumnFields };

template <class Enum>
std::optional<Enum> ParseWord(std::span<const std::string_view> words, std::string_view word) {
  const auto found = std::ranges::find_if(words, [&](auto known) { return EqualsNoCase(known, word); });
  if (found == words.end()) return std::nullopt;
  return static_cast<Enum>(found - words.begin());
}

/// The number that the text begins with, as in "1200 bytes"; 0 when there is none.
long long LeadingNumber(std::string_view text) {
  return std::strtoll(std::string(text).c_str(), nullptr, 10);
}

int LeadingInt(std::string_view text) {
  return static_cast<int>(std::clamp<long long>(LeadingNumber(text), INT_MIN, INT_MAX));
}

bool SortsByType(SortState state) {
  return state == SortState::TypeAndNameAscending || state == SortState::TypeAndNameDescending;
}

int CompareAscending(const RowKey& left, const RowKey& right, ColumnKind kind) {
  switch (kind) {
    case ColumnKind::Numeric: return (left.number > right.number) - (left.number < right.number);
    case ColumnKind::Date: return (left.date > right.date) - (left.date < right.date);
    default:
      return left.rank != right.rank ? left.rank - right.rank
                                     : CompareNoCase(left.type, left.text, right.type, right.text);
  }
}

}  // namespace

ColumnLayout ParseColumnLayout(std::string_view text) {
  std::vector<std::string_view> fields = Split(text, ',', EmptyFields::Keep);
  if (!fields.empty()) fields.pop_back();  // No comma closes it.

  ColumnLayout layout;
  for (std::size_t first = 0; first + kKindField < fields.size() && !fields[first].empty();
       first += kColumnFields) {
    const auto group = std::span(fields).subspan(first);
    const auto kind = ParseWord<ColumnKind>(kKindWords, group[kKindField]);
    const auto state = group.size() > kStateField ? ParseWord<SortState>(kStateWords, group[kStateField])
                                                  : SortState::Ascending;
    layout.damaged = !kind || !state;
    if (layout.damaged || group.size() < kColumnFields) break;
    layout.columns.push_back(
        {std::string(group[kLabelField]), *kind, *state, std::string(group[kPropertyField])});
  }
  return layout;
}

std::vector<int> ParseColumnWidths(std::string_view text) {
  std::vector<int> widths;
  for (const std::string_view field : SplitFields(text))
    widths.push_back(std::clamp(LeadingInt(field), 0, SHRT_MAX));
  return widths;
}

std::optional<SortingInfo> SortingInfo::Parse(std::string_view text) {
  const std::vector<std::string_view> fields = SplitFields(text);
  const auto state = fields.size() >= 2 ? ParseWord<SortState>(kStateWords, fields[1]) : std::nullopt;
  if (!state) return std::nullopt;
  return SortingInfo{LeadingInt(fields[0]), *state};
}

std::string SortingInfo::Text() const {
  return std::to_string(column) + ',' + std::string(kStateWords[static_cast<int>(state)]) + ',';
}

SortState NextSortState(SortState state, bool isFirstColumn) {
  using enum SortState;
  switch (state) {
    case Ascending: return Descending;
    case Descending: return isFirstColumn ? TypeAndNameAscending : Ascending;
    case TypeAndNameAscending: return TypeAndNameDescending;
    default: return Ascending;
  }
}

RowKey RowKey::Of(IUB_Item* item, const CUB_ListColumn& column, bool inLibrary, const TypeRanks& ranks) {
  const bool byType = SortsByType(column.sortState);
  if (byType && column.kind != ColumnKind::String) return {};

  RowKey key{.text = UB_GetProperty(item, column.propertyName).value_or("")};
  if (column.kind == ColumnKind::Numeric) {
    key.number = LeadingNumber(key.text);
  } else if (column.kind == ColumnKind::Date) {
    if (VmDateTime date; SUCCEEDED(ParseDateTime(key.text.c_str(), &date))) key.date = date;
  } else if (byType) {
    key.type = TypeOf(item);
    if (ranks.IsDrive(key.type)) key.text = UB_GetProperty(item, property::kSortOn).value_or(key.text);
  } else if (!inLibrary) {
    key.rank = ranks.Of(TypeOf(item));
  }
  return key;
}

int CompareRows(const RowKey& left, const RowKey& right, const CUB_ListColumn& column) {
  const bool descending =
      column.sortState == SortState::Descending || column.sortState == SortState::TypeAndNameDescending;
  return descending ? CompareAscending(right, left, column.kind) : CompareAscending(left, right, column.kind);
}
