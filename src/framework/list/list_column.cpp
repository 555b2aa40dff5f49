#include "framework/list/list_column.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <span>

#include "framework/item_kinds.h"
#include "framework/options/shown_children.h"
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

RowKeys::RowKeys(const CUB_ListColumn& column, bool inLibrary)
    : column_(column),
      inLibrary_(inLibrary),
      ordersByLabel_(EqualsNoCase(column.propertyName, property::kLabel)) {}

void RowKeys::Reserve(std::size_t rows, const std::vector<ListedTexts>* listed) {
  keys_.reserve(keys_.size() + rows);
  if (!listed || column_.kind != ColumnKind::String || !ordersByLabel_) return;
  // What a key's text takes at most, which spares the texts a copy each time they would grow.
  const bool byType = SortsByType(column_.sortState);
  std::size_t bytes = texts_.size();
  for (const ListedTexts& texts : *listed) bytes += texts.label.size() + (byType ? texts.type.size() : 0);
  texts_.reserve(bytes);
}

std::uint32_t RowKeys::Add(IUB_Item* item, const ListedTexts* listed) {
  Key key;
  const bool byType = SortsByType(column_.sortState);
  if (!byType || column_.kind == ColumnKind::String) {
    const PropertyReader properties(item);
    std::string read;
    const std::string* text = &read;
    if (listed && ordersByLabel_)
      text = &listed->label;
    else
      read = properties.Text(column_.propertyName).value_or("");
    if (column_.kind == ColumnKind::Numeric) {
      key.number = LeadingNumber(*text);
    } else if (column_.kind == ColumnKind::Date) {
      if (VmDateTime date; SUCCEEDED(ParseDateTime(text->c_str(), &date))) key.date = date;
    } else {
      const std::size_t start = texts_.size();
      std::string typeRead;
      const auto type = [&]() -> const std::string& {
        return listed ? listed->type : (typeRead = properties.Text(property::kType).value_or(""));
      };
      if (byType) {
        const std::string& typeText = type();
        if (ranks_.IsDrive(typeText)) {
          if (auto sortOn = properties.Text(property::kSortOn)) {
            read = std::move(*sortOn);
            text = &read;
          }
        }
        texts_ += typeText;
      } else if (!inLibrary_) {
        key.rank = ranks_.Of(type());
      }
      texts_ += *text;
      const std::span<char> written(texts_.data() + start, texts_.size() - start);
      ToLowerIn(written, {written.data(), written.size()});
    }
  }
  key.end = static_cast<std::uint32_t>(texts_.size());
  keys_.push_back(key);
  return static_cast<std::uint32_t>(keys_.size() - 1);
}

int RowKeys::Compare(std::uint32_t left, std::uint32_t right) const {
  const bool descending =
      column_.sortState == SortState::Descending || column_.sortState == SortState::TypeAndNameDescending;
  return descending ? CompareAscending(right, left) : CompareAscending(left, right);
}

int RowKeys::CompareAscending(std::uint32_t leftKey, std::uint32_t rightKey) const {
  const Key& left = keys_[leftKey];
  const Key& right = keys_[rightKey];
  switch (column_.kind) {
    case ColumnKind::Numeric: return (left.number > right.number) - (left.number < right.number);
    case ColumnKind::Date: return (left.date > right.date) - (left.date < right.date);
    default:
      if (left.rank != right.rank) return left.rank - right.rank;
      const int order = TextOf(leftKey).compare(TextOf(rightKey));
      return (order > 0) - (order < 0);
  }
}

std::string_view RowKeys::TextOf(std::uint32_t key) const {
  const std::uint32_t start = key == 0 ? 0 : keys_[key - 1].end;
  return std::string_view(texts_).substr(start, keys_[key].end - start);
}
