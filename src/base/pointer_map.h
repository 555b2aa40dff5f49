#pragma once

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

namespace pointer_map {

/// A new value for each table, so that no two tables order their keys alike.
inline std::uint64_t NextSalt() {
  static std::atomic<std::uint64_t> tables = 0;
  return tables.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace pointer_map

/// A table from pointers to values that keeps all its entries in one block, where a node-based map takes a
/// block for each. It probes the slots that follow a key's own, and a removal moves the later entries of
/// that run back, so that no slot is marked as emptied. The null pointer is no key. Entries are visited in
/// no order, and a pointer to a value holds until the table next changes.
///
/// Each table places its keys by a hash of its own. Keys often come in the order in which another table
/// visited them, as when the blocks that one table's keys stood for are freed in that order and the heap
/// hands them out again; with one hash for all tables, those keys would crowd one end of the new table, and
/// filling it would take time that grows with the square of its keys.
template <class Value>
class PointerMap {
 public:
  std::size_t size() const { return size_; }

  /// Null when the key is not there.
  Value* Find(const void* key) {
    Slot* const slot = key ? SlotOf(key) : nullptr;
    return slot && slot->key ? &slot->value : nullptr;
  }
  const Value* Find(const void* key) const { return const_cast<PointerMap*>(this)->Find(key); }

  /// Makes room for so many more keys, so that adding them allocates nothing. Only this allocates, and
  /// when it throws the table is as it was.
  void Reserve(std::size_t more) {
    const std::size_t needed = size_ + more;
    if (IsRoomy(needed, slots_.size())) return;
    std::size_t capacity = std::max(kFewestSlots, std::bit_ceil(needed));
    while (!IsRoomy(needed, capacity)) capacity *= 2;
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(capacity));
    for (Slot& slot : old)
      if (slot.key) Place(slot.key, std::move(slot.value));
  }

  /// Adds the key, or gives it the value anew. A key that is there takes no memory.
  void Set(const void* key, Value value) {
    Slot* const slot = SlotOf(key);
    if (slot && slot->key) {
      slot->value = std::move(value);
      return;
    }
    Insert(slot, key, std::move(value));
  }

  /// Adds the key with the value where the key is not there: false, with the table as it was, where it is.
  bool Add(const void* key, Value value) {
    Slot* const slot = SlotOf(key);
    if (slot && slot->key) return false;
    Insert(slot, key, std::move(value));
    return true;
  }

  /// False when the key was not there.
  bool Erase(const void* key) {
    Slot* const slot = key ? SlotOf(key) : nullptr;
    if (!slot || !slot->key) return false;
    std::size_t hole = static_cast<std::size_t>(slot - slots_.data());
    // An entry after the hole moves into it unless its own slot lies between the hole and where it stands.
    for (std::size_t at = Next(hole); slots_[at].key; at = Next(at)) {
      const std::size_t home = Home(slots_[at].key);
      const bool staysPut = hole < at ? hole < home && home <= at : hole < home || home <= at;
      if (staysPut) continue;
      slots_[hole] = std::move(slots_[at]);
      hole = at;
    }
    slots_[hole] = Slot();
    --size_;
    return true;
  }

  template <class Visit>
  void ForEach(Visit visit) const {
    for (const Slot& slot : slots_)
      if (slot.key) visit(slot.key, slot.value);
  }

 private:
  struct Slot {
    const void* key = nullptr;
    Value value{};
  };

  // Kept at most three quarters full, so that the runs of taken slots stay short.
  static constexpr std::size_t kLoadNumerator = 3;
  static constexpr std::size_t kLoadDenominator = 4;
  static constexpr std::size_t kFewestSlots = 16;

  // The finalizer of MurmurHash3, which makes every bit of a word count in every bit of its hash.
  static constexpr int kMixShift = 33;
  static constexpr std::uint64_t kMixFirst = 0xFF51AFD7ED558CCDull;
  static constexpr std::uint64_t kMixSecond = 0xC4CEB9FE1A85EC53ull;
  /// 2^64 over the golden ratio, made odd, which spreads the counts of the tables over the salts.
  static constexpr std::uint64_t kGoldenRatio = 0x9E3779B97F4A7C15ull;

  static bool IsRoomy(std::size_t keys, std::size_t slots) {
    return keys * kLoadDenominator <= slots * kLoadNumerator;
  }

  /// The address mixed with the table's salt, whose top bits then pick the slot.
  std::size_t Home(const void* key) const {
    std::uint64_t hash = reinterpret_cast<std::uintptr_t>(key) ^ salt_;
    hash = (hash ^ (hash >> kMixShift)) * kMixFirst;
    hash = (hash ^ (hash >> kMixShift)) * kMixSecond;
    hash ^= hash >> kMixShift;
    const int bits = std::countr_zero(slots_.size());
    return static_cast<std::size_t>(hash >> (64 - bits));
  }
  std::size_t Next(std::size_t at) const { return (at + 1) & (slots_.size() - 1); }

  /// The key's slot, or the free one that ends its run; null in a table without slots.
  Slot* SlotOf(const void* key) {
    if (slots_.empty()) return nullptr;
    std::size_t at = Home(key);
    while (slots_[at].key && slots_[at].key != key) at = Next(at);
    return &slots_[at];
  }

  /// Where the key is not, into `free`, the slot that `SlotOf` gave it, unless the table must grow first.
  void Insert(Slot* free, const void* key, Value value) {
    if (free && IsRoomy(size_ + 1, slots_.size())) {
      *free = {key, std::move(value)};
    } else {
      Reserve(1);
      Place(key, std::move(value));
    }
    ++size_;
  }

  /// Into a table with room, where the key is not.
  void Place(const void* key, Value value) { *SlotOf(key) = {key, std::move(value)}; }

  std::vector<Slot> slots_;  ///< A power of two of them, or none.
  std::size_t size_ = 0;
  std::uint64_t salt_ = pointer_map::NextSalt() * kGoldenRatio;
};
