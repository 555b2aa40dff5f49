#pragma once

#include <map>
#include <unordered_map>

#include "framework/view/item_sink.h"

/// Owns the sinks of a browser and finds them. Texts ignore case; of several matches the oldest is found,
/// which is a library rather than one of its entries. Each search gives an empty holder for none.
class SinkIndex {
 public:
  void RegisterSink(const SinkPtr& sink);
  /// Withdraws the sink.
  void UnregisterSink(CUB_ItemSink& sink);

  /// In no order.
  std::vector<SinkPtr> All() const;

  SinkPtr FindSink(IUB_Item* item) const;
  /// Only service, path, object, type and target count.
  SinkPtr FindSinkByURL(std::string_view url) const;
  /// A closing backslash does not count.
  SinkPtr FindSinkByPath(std::string_view path) const;
  /// Prefers the object in the library at `path` to its namesakes elsewhere.
  SinkPtr FindSinkByObject(std::string_view object, std::string_view path) const;

 private:
  using Table = std::multimap<std::string, CUB_ItemSink*>;

  struct Entry {
    SinkPtr sink;
    Table::iterator location, path, object;
  };

  static SinkPtr Oldest(const Table& table, const std::string& key);

  std::unordered_map<CUB_ItemSink*, Entry> entries_;
  std::unordered_map<IUB_Item*, CUB_ItemSink*> byItem_;
  Table byLocation_, byPath_, byObject_;
};
