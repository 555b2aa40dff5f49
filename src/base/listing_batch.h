#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>

/// While one lives on a thread, what that thread reads to list the children of items is kept for the other
/// items of the same walk: the kind folders of a library share one listing of it. The outermost batch drops
/// what was kept, so that a walk begun later reads afresh. Nothing that runs inside a batch may change what
/// it lists.
class ListingBatch {
 public:
  ListingBatch();
  ~ListingBatch();
  ListingBatch(const ListingBatch&) = delete;
  ListingBatch& operator=(const ListingBatch&) = delete;

  /// What `read` gives for `key`: read once in a batch, and at every call outside one. Nothing is kept of a
  /// read that throws.
  template <class T, class Read>
  static std::shared_ptr<const T> Share(const std::string& key, Read read) {
    std::shared_ptr<const void>* kept = Kept(typeid(T), key);
    if (!kept) return std::make_shared<const T>(read());
    if (!*kept) *kept = std::make_shared<const T>(read());
    return std::static_pointer_cast<const T>(*kept);
  }

 private:
  /// Null outside a batch. A slot stays where it is while others are added.
  static std::shared_ptr<const void>* Kept(std::type_index type, const std::string& key);

  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> kept_;
};
