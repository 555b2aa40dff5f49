// A new listing of the root's children merged into the rows that stand, so that a refresh of a long list
// touches only the rows that changed.

#include <bit>

#include "framework/list/list_browser.h"

struct CUB_ListRowSink::StandingRow {
  RowPtr sink;
  int image;
  UINT state;  ///< The state image and the selection.
};

namespace {

/// As the pairing of a child: none of the rows stands for it.
constexpr int kNewRow = -1;

/// The keys of the locations of the standing rows and then of the children, written into one text, each
/// told by its number.
class LocationKeys {
 public:
  explicit LocationKeys(std::size_t count) : count_(count) { ends_.reserve(count); }

  /// False for an item without a location.
  bool Add(IUB_Item* item) {
    if (!SinkIndex::AppendKeyOf(item, text_)) return false;
    // The keys of one listing differ little in length, so the first tells the room for all, with a quarter
    // to spare.
    if (ends_.empty()) text_.reserve(text_.size() * count_ + text_.size() * count_ / 4);
    ends_.push_back(text_.size());
    return true;
  }

  std::string_view operator[](std::size_t number) const {
    const std::size_t start = number ? ends_[number - 1] : 0;
    return std::string_view(text_).substr(start, ends_[number] - start);
  }

 private:
  std::size_t count_;
  std::string text_;
  std::vector<std::size_t> ends_;
};

/// For each child, the standing row of its location, or `kNewRow`. Nothing where a location is missing or
/// comes twice among the rows or among the children, since then no pairing is certain.
template <class Rows>
std::optional<std::vector<int>> PairByLocation(const Rows& standing, const std::vector<ItemPtr>& children) {
  const int rowCount = static_cast<int>(standing.size());
  LocationKeys keys(standing.size() + children.size());
  for (const auto& row : standing)
    if (!keys.Add(row.sink->item())) return std::nullopt;
  for (const ItemPtr& child : children)
    if (!keys.Add(child.get())) return std::nullopt;

  // Each slot holds the number of a key: a row's until a child of its location takes it, then the child's.
  constexpr int kFree = -1;
  std::vector<int> slots(std::bit_ceil(2 * (standing.size() + children.size()) + 1), kFree);
  const std::size_t mask = slots.size() - 1;
  const auto slotOf = [&](int number) -> int& {
    const std::string_view key = keys[number];
    const std::size_t hash = std::hash<std::string_view>{}(key);
    for (std::size_t at = hash & mask;; at = (at + 1) & mask)
      if (slots[at] == kFree || keys[slots[at]] == key) return slots[at];
  };
  for (int row = 0; row < rowCount; ++row) {
    int& slot = slotOf(row);
    if (slot != kFree) return std::nullopt;
    slot = row;
  }
  std::vector<int> pairs;
  pairs.reserve(children.size());
  for (int number = rowCount; number < rowCount + std::ssize(children); ++number) {
    const int found = std::exchange(slotOf(number), number);
    const bool isRow = found != kFree && found < rowCount;
    if (found != kFree && !isRow) return std::nullopt;  // Another child of the location came first.
    pairs.push_back(isRow ? found : kNewRow);
  }
  return pairs;
}

/// The rows that a merge deletes or inserts.
std::size_t ChangedRows(const std::vector<int>& pairs, std::size_t standingRows) {
  const auto added = static_cast<std::size_t>(std::ranges::count(pairs, kNewRow));
  return added + standingRows - (pairs.size() - added);
}

}  // namespace

bool CUB_ListRowSink::ListAgain() {
  if (GetParentSink() || !IsShown()) return false;
  const WaitCursor wait;
  const ShownChildren children = browser_.ReadChildren(item());
  if (!IsShown()) return true;  // A listener has shown another root meanwhile.
  const std::vector<StandingRow> standing = ReadStandingRows();
  const auto pairs = PairByLocation(standing, children.items);
  if (!pairs || ChangedRows(*pairs, standing.size()) > kMostRowsChangedInPlace) return false;

  // Until the rows change, whatever fails leaves them as they stood.
  std::vector<RowPtr> rows;
  rows.reserve(children.items.size());
  std::vector<bool> stays(standing.size());
  std::size_t newRows = 0;
  for (std::size_t child = 0; child < children.items.size(); ++child) {
    const int row = (*pairs)[child];
    if (row == kNewRow) {
      rows.push_back(Make<CUB_ListRowSink>(browser_, children.items[child], this));
      ++newRows;
    } else {
      rows.push_back(standing[row].sink);
      stays[row] = true;
    }
  }
  browser_.sinks().Reserve(newRows);
  TakeListing(rows, standing, *pairs, children.items);

  filled_ = false;  // Until every row is in.
  if (std::ranges::find(stays, true) == stays.end())
    browser_.DeleteRows();
  else
    for (int row = std::ssize(standing) - 1; row >= 0; --row)
      if (!stays[row]) browser_.Send(LVM_DELETEITEM, row);
  OrderKeptRows(rows);
  bool complete = children.complete;
  const RowFill fill = browser_.StartRowFill();
  int at = 0;
  for (const RowPtr& row : rows) {
    if (row->lastRow_ >= 0)
      row->lastRow_ = at++;
    else if (row->InsertRow(fill, at))
      ++at;
    else
      complete = false;
  }
  filled_ = complete && !rows.empty();

  RowPtr lastSelected;
  for (int row = 0; row < std::ssize(standing); ++row) {
    if (!stays[row]) continue;
    standing[row].sink->NoteShownTexts(fill);
    if (standing[row].state & LVIS_SELECTED) lastSelected = standing[row].sink;
  }
  if (lastSelected) browser_.Send(LVM_ENSUREVISIBLE, lastSelected->lastRow_, TRUE);
  return true;
}

std::vector<CUB_ListRowSink::StandingRow> CUB_ListRowSink::ReadStandingRows() const {
  std::vector<StandingRow> rows;
  const int count = browser_.RowCount();
  rows.reserve(count);
  for (int row = 0; row < count; ++row) {
    LVITEMA read{.mask = LVIF_PARAM | LVIF_IMAGE | LVIF_STATE,
                 .iItem = row,
                 .stateMask = LVIS_STATEIMAGEMASK | LVIS_SELECTED};
    browser_.Send(LVM_GETITEMA, 0, &read);
    RowPtr sink = SinkFromData<CUB_ListRowSink>(read.lParam);
    sink->lastRow_ = row;
    rows.push_back({std::move(sink), read.iImage, read.state});
  }
  return rows;
}

void CUB_ListRowSink::TakeListing(std::vector<RowPtr>& rows, const std::vector<StandingRow>& standing,
                                  const std::vector<int>& pairs, const std::vector<ItemPtr>& children) {
  // The rows that stay are sorted by the items of the new listing, which they show only once the order and
  // their pictures are known.
  struct Kept {
    CUB_ListRowSink* sink;
    ItemPtr item;  ///< The other one: the new item until the rows are in order, then the old one.
    int row;
    int image = I_IMAGENONE;
    UINT stateBits = 0;
  };
  std::vector<Kept> kept;
  kept.reserve(standing.size());
  for (std::size_t child = 0; child < children.size(); ++child)
    if (const int row = pairs[child]; row != kNewRow)
      kept.push_back({standing[row].sink.get(), children[child], row});
  const auto swapItems = [&] {
    for (Kept& row : kept) {
      ItemPtr shown(row.sink->item());
      browser_.sinks().ReplaceItem(*row.sink, std::exchange(row.item, std::move(shown)));
    }
  };
  bool swapped = false;
  bool ordered = false;
  const ScopeExit undo([&] {
    if (swapped && !ordered) swapItems();
  });
  swapItems();
  swapped = true;
  browser_.PutInOrder(rows);
  for (Kept& row : kept) {
    row.image = UB_GetIntProperty(row.sink->item(), property::kImageIndex).value_or(I_IMAGENONE);
    row.stateBits = browser_.StateImageBits(row.sink->item());
  }
  ordered = true;

  for (const Kept& row : kept) {
    const StandingRow& before = standing[row.row];
    LVITEMA pictures{
        .iItem = row.row, .state = row.stateBits, .stateMask = LVIS_STATEIMAGEMASK, .iImage = row.image};
    if (row.image != before.image) pictures.mask |= LVIF_IMAGE;
    if (row.stateBits != (before.state & LVIS_STATEIMAGEMASK)) pictures.mask |= LVIF_STATE;
    if (pictures.mask) browser_.Send(LVM_SETITEMA, 0, &pictures);
  }
}

void CUB_ListRowSink::OrderKeptRows(const std::vector<RowPtr>& rows) const {
  bool inOrder = true;
  int previous = -1;
  for (int place = 0; place < std::ssize(rows); ++place) {
    CUB_ListRowSink& row = *rows[place];
    row.listedAt_ = place;
    if (row.lastRow_ < 0) continue;  // A new row.
    inOrder &= row.lastRow_ > previous;
    previous = row.lastRow_;
  }
  if (!inOrder) browser_.Send(LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(CompareListedPlaces));
}

int CALLBACK CUB_ListRowSink::CompareListedPlaces(LPARAM left, LPARAM right, LPARAM) {
  return reinterpret_cast<const CUB_ListRowSink*>(left)->listedAt_ -
         reinterpret_cast<const CUB_ListRowSink*>(right)->listedAt_;
}
