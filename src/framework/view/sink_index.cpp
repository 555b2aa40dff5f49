#include "framework/view/sink_index.h"

namespace {

/// Empty for a location without parts. The members of an object share its parts, and add their own.
std::string LocationKey(const Location& location) {
  static constexpr const char* kParts[] = {
      part::kService, part::kPath,    part::kObject,  part::kType,       part::kTarget,
      part::kBrowse,  part::kSubitem, part::kClassId, part::kFunctionId, part::kText,
  };
  std::string key;
  if (location.Has(part::kService))
    for (const char* name : kParts) key += ToLower(location.Get(name)) + '\0';
  return key;
}

std::string PathKey(std::string_view path) {
  if (EndsWithChar(path, '\\')) path.remove_suffix(1);
  return ToLower(path);
}

}  // namespace

void SinkIndex::RegisterSink(const SinkPtr& sink) {
  const Location location = LocationOf(sink->item());
  // Whatever can fail comes before the tables change, so that they never name a sink that is not held.
  Table locations{{LocationKey(location), sink.get()}};
  Table paths{{PathKey(location.path()), sink.get()}};
  Table objects{{ToLower(location.Get(part::kObject)), sink.get()}};
  Entry& entry = entries_[sink.get()];

  entry = {sink, byLocation_.insert(locations.extract(locations.begin())),
           byPath_.insert(paths.extract(paths.begin())), byObject_.insert(objects.extract(objects.begin()))};
  byItem_[sink->item()] = sink.get();
}

void SinkIndex::UnregisterSink(CUB_ItemSink& sink) {
  const auto removed = entries_.extract(&sink);
  if (!removed) return;
  byLocation_.erase(removed.mapped().location);
  byPath_.erase(removed.mapped().path);
  byObject_.erase(removed.mapped().object);
  if (FindSink(sink.item()).get() == &sink) byItem_.erase(sink.item());
  sink.Withdraw();
}

std::vector<SinkPtr> SinkIndex::All() const {
  std::vector<SinkPtr> sinks;
  sinks.reserve(entries_.size());
  for (const auto& [key, sink] : byLocation_) sinks.emplace_back(sink);
  return sinks;
}

SinkPtr SinkIndex::FindSink(IUB_Item* item) const {
  const auto found = byItem_.find(item);
  return found == byItem_.end() ? nullptr : found->second;
}

SinkPtr SinkIndex::FindSinkByURL(std::string_view url) const {
  return Oldest(byLocation_, LocationKey(Location::TryParse(url).value_or(Location())));
}

SinkPtr SinkIndex::FindSinkByPath(std::string_view path) const { return Oldest(byPath_, PathKey(path)); }

SinkPtr SinkIndex::FindSinkByObject(std::string_view object, std::string_view path) const {
  if (object.empty()) return {};
  const std::string pathKey = PathKey(path);
  const auto [first, last] = byObject_.equal_range(ToLower(object));
  for (auto namesake = first; namesake != last; ++namesake)
    if (entries_.at(namesake->second).path->first == pathKey) return namesake->second;
  return first == last ? nullptr : first->second;
}

SinkPtr SinkIndex::Oldest(const Table& table, const std::string& key) {
  const auto found = table.lower_bound(key);
  return !key.empty() && found != table.end() && found->first == key ? found->second : nullptr;
}
