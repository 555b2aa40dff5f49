#include "framework/view/sink_index.h"

#include <array>

namespace {

/// Appends nothing for a location without parts. The members of an object share its parts, and add their
/// own.
void AppendLocationKey(const Location& location, std::string& keys) {
  static constexpr const char* kParts[] = {
      part::kService, part::kPath,    part::kObject,  part::kType,       part::kTarget,
      part::kBrowse,  part::kSubitem, part::kClassId, part::kFunctionId, part::kText,
  };
  if (!location.Has(part::kService)) return;
  // Each part lowered and closed by a zero, written at once, since every row of a refresh has a key.
  std::array<std::string_view, std::size(kParts)> values;
  std::size_t size = 0;
  for (std::size_t part = 0; part < values.size(); ++part) {
    values[part] = location.View(kParts[part]);
    size += values[part].size() + 1;
  }
  std::size_t at = keys.size();
  keys.resize(at + size);
  for (const std::string_view value : values) {
    ToLowerIn({keys.data() + at, value.size()}, value);
    at += value.size() + 1;
  }
}

std::string LocationKey(const Location& location) {
  std::string key;
  AppendLocationKey(location, key);
  return key;
}

std::string PathKey(std::string_view path) {
  if (EndsWithChar(path, '\\')) path.remove_suffix(1);
  return ToLower(path);
}

}  // namespace

void SinkIndex::RegisterSink(const SinkPtr& sink) {
  // Whatever can fail comes before the tables change, so that they never name a sink that is not held.
  byItem_.Reserve(1);
  entries_.Reserve(1);
  // The sink is put down as pending first, which alone can throw, so that it is added without being looked
  // for; one that was there already keeps its entry, and what was put down for it is taken back.
  const std::uint64_t registration = registrations_ + 1;
  pending_.push_back({sink.get(), registration});
  if (entries_.Add(sink.get(), Entry{sink, registration, std::nullopt}))
    registrations_ = registration;
  else
    pending_.pop_back();
  byItem_.Set(sink->item(), sink.get());
}

void SinkIndex::Reserve(std::size_t more) {
  entries_.Reserve(more);
  byItem_.Reserve(more);
  if (const std::size_t needed = pending_.size() + more; needed > pending_.capacity())
    pending_.reserve(std::max(needed, 2 * pending_.capacity()));
}

void SinkIndex::UnregisterSink(CUB_ItemSink& sink) {
  Entry* const found = entries_.Find(&sink);
  if (!found) return;
  const Entry removed = std::move(*found);
  entries_.Erase(&sink);
  if (const auto& keys = removed.keys) {
    byLocation_.erase(keys->location);
    byPath_.erase(keys->path);
    byObject_.erase(keys->object);
  }
  if (FindSink(sink.item()).get() == &sink) byItem_.Erase(sink.item());
  CompactPending();
  sink.Withdraw();
}

void SinkIndex::ReplaceItem(CUB_ItemSink& sink, ItemPtr item) {
  // Where the sink is the one found for its item, its place moves to the new item, which takes no memory.
  if (CUB_ItemSink* const* filed = byItem_.Find(sink.item()); filed && *filed == &sink) {
    byItem_.Erase(sink.item());
    byItem_.Set(item.get(), &sink);
  } else if (entries_.Find(&sink)) {
    byItem_.Set(item.get(), &sink);
  }
  sink.item_ = std::move(item);
}

void SinkIndex::FileAll() const {
  for (const auto& [sink, registration] : pending_) {
    Entry* const entry = entries_.Find(sink);
    if (!entry || entry->registration != registration || entry->keys) continue;
    const Location location = LocationOf(sink->item());
    // Whatever can fail comes before the tables change, so that they never name a sink that is not held.
    Table locations{{LocationKey(location), sink}};
    Table paths{{PathKey(location.path()), sink}};
    Table objects{{ToLower(location.Get(part::kObject)), sink}};
    entry->keys = Keys{byLocation_.insert(locations.extract(locations.begin())),
                       byPath_.insert(paths.extract(paths.begin())),
                       byObject_.insert(objects.extract(objects.begin()))};
  }
  pending_.clear();
}

void SinkIndex::CompactPending() {
  if (pending_.size() < 2 * entries_.size() + 16) return;
  std::erase_if(pending_, [&](const Pending& pending) {
    const Entry* const entry = entries_.Find(pending.sink);
    return !entry || entry->registration != pending.registration;
  });
}

std::vector<SinkPtr> SinkIndex::All() const {
  std::vector<SinkPtr> sinks;
  sinks.reserve(entries_.size());
  entries_.ForEach([&](const void*, const Entry& entry) { sinks.push_back(entry.sink); });
  return sinks;
}

SinkPtr SinkIndex::FindSink(IUB_Item* item) const {
  CUB_ItemSink* const* found = byItem_.Find(item);
  return found ? *found : nullptr;
}

SinkPtr SinkIndex::FindSinkByURL(std::string_view url) const {
  FileAll();
  return Oldest(byLocation_, LocationKey(Location::TryParse(url).value_or(Location())));
}

std::string SinkIndex::KeyOf(IUB_Item* item) {
  std::string key;
  AppendKeyOf(item, key);
  return key;
}

bool SinkIndex::AppendKeyOf(IUB_Item* item, std::string& keys) {
  const std::size_t start = keys.size();
  if (const auto located = Query<LocatedItem>(item))
    AppendLocationKey(located->location(), keys);
  else
    AppendLocationKey(LocationOf(item), keys);
  return keys.size() != start;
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
    if (entries_.Find(namesake->second)->keys->path->first == pathKey) return namesake->second;
  return first == last ? nullptr : first->second;
}

SinkPtr SinkIndex::Oldest(const Table& table, const std::string& key) {
  const auto found = table.lower_bound(key);
  return !key.empty() && found != table.end() && found->first == key ? found->second : nullptr;
}
