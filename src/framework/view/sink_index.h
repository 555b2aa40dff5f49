#pragma once

#include <map>

#include "base/pointer_map.h"
#include "framework/view/item_sink.h"

/// Owns the sinks of a browser and finds them. Texts ignore case; of several matches the oldest is found,
/// which is a library rather than one of its entries. Each search gives an empty holder for none.
///
/// A sink is filed under its texts only when a search by text comes, so that filling a view with many rows
/// costs no text work per row, and the tables that find sinks by address hold no block for each.
class SinkIndex {
 public:
  void RegisterSink(const SinkPtr& sink);
  /// Makes room for so many more sinks, which spares growing the tables while they come. Registering a sink
  /// either files it in every table or, when it throws, in none.
  void Reserve(std::size_t more);
  /// Withdraws the sink.
  void UnregisterSink(CUB_ItemSink& sink);
  /// Has the sink show `item`, which stands for the same location as the item that it shows (`KeyOf`
  /// gives both the same key), so the sink keeps its place under its texts. Takes no memory where the sink is
  /// the one found for its item.
  void ReplaceItem(CUB_ItemSink& sink, ItemPtr item);

  /// In no order.
  std::vector<SinkPtr> All() const;

  SinkPtr FindSink(IUB_Item* item) const;
  /// Only service, path, object, type and target count.
  SinkPtr FindSinkByURL(std::string_view url) const;
  /// What `FindSinkByURL` knows the item's location by; empty for an item without a location.
  static std::string KeyOf(IUB_Item* item);
  /// The same after `keys`; false, with nothing appended, for an item without a location.
  static bool AppendKeyOf(IUB_Item* item, std::string& keys);
  /// Whether `FindSinkByURL` would take the sink for the location of the item, which is told without filing
  /// every sink. False for an item without a location.
  static bool StandsFor(const CUB_ItemSink& sink, IUB_Item* item);
  /// A closing backslash does not count.
  SinkPtr FindSinkByPath(std::string_view path) const;
  /// Prefers the object in the library at `path` to its namesakes elsewhere.
  SinkPtr FindSinkByObject(std::string_view object, std::string_view path) const;

 private:
  using Table = std::multimap<std::string, CUB_ItemSink*>;

  struct Keys {
    Table::iterator location, path, object;
  };

  struct Entry {
    SinkPtr sink;
    std::uint64_t registration;  ///< Tells a sink from a later one at the same address.
    std::optional<Keys> keys;    ///< Once the sink is filed under its texts.
  };

  struct Pending {
    CUB_ItemSink* sink;
    std::uint64_t registration;
  };

  /// Files the sinks that are not yet filed, in the order in which they came.
  void FileAll() const;
  /// Drops what is pending for sinks that have gone, once that is most of it.
  void CompactPending();
  static SinkPtr Oldest(const Table& table, const std::string& key);

  // A search by text files what is pending, which changes none of the answers.
  mutable PointerMap<Entry> entries_;  ///< By the sink.
  mutable std::vector<Pending> pending_;
  mutable Table byLocation_, byPath_, byObject_;
  PointerMap<CUB_ItemSink*> byItem_;
  std::uint64_t registrations_ = 0;
};
