#include "framework/view/sink_index.h"

#include <array>

namespace {

/// Empty for a location without parts. The members of an object share its parts, and add their own.
std::string LocationKey(const Location& location) {
  static constexpr const char* kParts[] = {
      part::kService, part::kPath,    part::kObject,  part::kType,       part::kTarget,
      part::kBrowse,  part::kSubitem, part::kClassId, part::kFunctionId, part::kText,
  };
  if (!location.Has(part::kService)) return {};
  // Each part lowered and closed by a zero, written into one block, since every row of a refresh has a key.
  std::array<std::string_view, std::size(kParts)> values;
  std::size_t size = 0;
  for (std::size_t part = 0; part < values.size(); ++part) {
    values[part] = location.View(kParts[part]);
    size += values[part].size() + 1;
  }
  std::string key(size, '\0');
  std::size_t at = 0;
  for (const std::string_view value : values) {
    ToLowerIn({key.data() + at, value.size()}, value);
    at += value.size() + 1;
  }
  return key;
}

std::string PathKey(std::string_view path) {
  if (EndsWithChar(path, '\\')) path.remove_suffix(1);
  return ToLower(path);
}

}  // namespace

void SinkIndex::RegisterSink(const SinkPtr& sink) {
  byItem_[sink->item()] = sink.get();
  if (entries_.contains(sink.get())) return;
  const std::uint64_t registration = ++registrations_;
  pending_.push_back({sink.get(), registration});
  entries_.emplace(sink.get(), Entry{sink, registration, std::nullopt});
}

void SinkIndex::Reserve(std::size_t more) {
  entries_.reserve(entries_.size() + more);
  byItem_.reserve(byItem_.size() + more);
  pending_.reserve(pending_.size() + more);
}

void SinkIndex::UnregisterSink(CUB_ItemSink& sink) {
  const auto removed = entries_.extract(&sink);
  if (!removed) return;
  if (const auto& keys = removed.mapped().keys) {
    byLocation_.erase(keys->location);
    byPath_.erase(keys->path);
    byObject_.erase(keys->object);
  }
  if (FindSink(sink.item()).get() == &sink) byItem_.erase(sink.item());
  CompactPending();
  sink.Withdraw();
}

void SinkIndex::ReplaceItem(CUB_ItemSink& sink, ItemPtr item) {
  // The entry moves to the new item as it is, so that this takes no memory.
  if (const auto filed = byItem_.find(sink.item()); filed != byItem_.end() && filed->second == &sink) {
    auto entry = byItem_.extract(filed);
    entry.key() = item.get();
    if (!byItem_.insert(std::move(entry)).inserted) byItem_[item.get()] = &sink;
  } else if (entries_.contains(&sink)) {
    byItem_[item.get()] = &sink;
  }
  sink.item_ = std::move(item);
}

void SinkIndex::FileAll() const {
  for (const auto& [sink, registration] : pending_) {
    const auto entry = entries_.find(sink);
    if (entry == entries_.end() || entry->second.registration != registration || entry->second.keys) continue;
    const Location location = LocationOf(sink->item());
    // Whatever can fail comes before the tables change, so that they never name a sink that is not held.
    Table locations{{LocationKey(location), sink}};
    Table paths{{PathKey(location.path()), sink}};
    Table objects{{ToLower(location.Get(part::kObject)), sink}};
    entry->second.keys = Keys{byLocation_.insert(locations.extract(locations.begin())),
                              byPath_.insert(paths.extract(paths.begin())),
                              byObject_.insert(objects.extract(objects.begin()))};
  }
  pending_.clear();
}

void SinkIndex::CompactPending() {
  if (pending_.size() < 2 * entries_.size() + 16) return;
  std::erase_if(pending_, [&](const Pending& pending) {
    const auto entry = entries_.find(pending.sink);
    return entry == entries_.end() || entry->second.registration != pending.registration;
  });
}

std::vector<SinkPtr> SinkIndex::All() const {
  std::vector<SinkPtr> sinks;
  sinks.reserve(entries_.size());
  for (const auto& [key, entry] : entries_) sinks.push_back(entry.sink);
  return sinks;
}

SinkPtr SinkIndex::FindSink(IUB_Item* item) const {
  const auto found = byItem_.find(item);
  return found == byItem_.end() ? nullptr : found->second;
}

SinkPtr SinkIndex::FindSinkByURL(std::string_view url) const {
  FileAll();
  return Oldest(byLocation_, LocationKey(Location::TryParse(url).value_or(Location())));
}

std::string SinkIndex::KeyOf(IUB_Item* item) {
  if (const auto located = Query<LocatedItem>(item)) return LocationKey(located->location());
  return LocationKey(LocationOf(item));
}

bool SinkIndex::StandsFor(const CUB_ItemSink& sink, IUB_Item* item) {
  const std::string key = KeyOf(item);
  return !key.empty() && KeyOf(sink.item()) == key;
}

SinkPtr SinkIndex::FindSinkByPath(std::string_view path) const {
  FileAll();
  return Oldest(byPath_, PathKey(path));
}

SinkPtr SinkIndex::FindSinkByObject(std::string_view object, std::string_view path) const {
  if (object.empty()) return {};
  FileAll();
  const std::string pathKey = PathKey(path);
  const auto [first, last] = byObject_.equal_range(ToLower(object));
  for (auto namesake = first; namesake != last; ++namesake)
    if (entries_.at(namesake->second).keys->path->first == pathKey) return namesake->second;
  return first == last ? nullptr : first->second;
}

SinkPtr SinkIndex::Oldest(const Table& table, const std::string& key) {
  const auto found = table.lower_bound(key);
  return !key.empty() && found != table.end() && found->first == key ? found->second : nullptr;
}
