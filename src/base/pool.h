#pragma once

// Owners of what lives in the environment's pools.

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "base/handles.h"
#include "base/result.h"
#include "platform/vm_memory.h"

struct PoolDeleter {
  Pool* pool = nullptr;
  void operator()(void* block) const { vm_PoolFree(pool, block); }
};

template <class T>
using PoolPtr = std::unique_ptr<T, PoolDeleter>;

/// `count` cleared records.
template <class T>
PoolPtr<T> MakeInPool(Pool* pool, std::size_t count = 1) {
  static_assert(std::is_trivially_destructible_v<T>);
  T* block = static_cast<T*>(CheckAllocated(vm_PoolAlloc(pool, count * sizeof(T), 0)));
  std::uninitialized_value_construct_n(block, count);
  return PoolPtr<T>(block, {pool});
}

PoolPtr<char> MakePoolText(Pool* pool, std::string_view text);

/// Replaces the text that a field of a shared record owns.
void SetPoolText(Pool* pool, char*& field, std::string_view text);

/// Frees what a field of a shared record owns, and clears the field.
template <class T>
void FreePoolBlock(Pool* pool, T*& field) {
  PoolPtr<T>(std::exchange(field, nullptr), {pool}).reset();
}

/// Owns the list, not its items.
using ListHandle = UniqueHandle<VmList*, vm_ListDestroy>;

ListHandle MakeList(Pool* pool);
void AppendToList(VmList* list, void* item);

/// The items of a list, which may be null, walked where they stand: nothing may be added to the list or
/// taken from it during the walk. Its cursor stays where it is.
template <class T>
class ListRange {
 public:
  class Iterator {
   public:
    using value_type = T*;
    using difference_type = std::ptrdiff_t;

    explicit Iterator(const VmListNode* node = nullptr) : node_(node) {}
    T* operator*() const { return static_cast<T*>(node_->item); }
    Iterator& operator++() {
      node_ = node_->next;
      return *this;
    }
    Iterator operator++(int) { return std::exchange(*this, Iterator(node_->next)); }
    bool operator==(const Iterator&) const = default;

   private:
    const VmListNode* node_;
  };

  explicit ListRange(const VmList* list) : first_(list ? list->first : nullptr) {}

  Iterator begin() const { return Iterator(first_); }
  Iterator end() const { return Iterator(); }
  bool empty() const { return !first_; }
  T* front() const { return *begin(); }

 private:
  const VmListNode* first_;
};

/// The items of a list, which may be null, as a copy that outlasts changes of the list.
template <class T>
std::vector<T*> ListItems(const VmList* list) {
  std::vector<T*> items;
  for (T* item : ListRange<T>(list)) items.push_back(item);
  return items;
}
