#include <cstring>
#include <memory>
#include <set>

#include "base/result.h"
#include "platform/vm_memory.h"

/// Ordered rather than hashed, because a caller's comparison comes without a hash function to match it.
struct VmHash {
  struct Less {
    using is_transparent = void;
    VmHashCompare compare;

    bool operator()(const char* left, const char* right) const {
      return (compare ? compare(left, right) : std::strcmp(left, right)) < 0;
    }
  };

  Pool* pool;
  std::set<char*, Less> texts;
};

KW_SIBLING_EXPORT VmHash* WINAPI vm_HashCreate(UINT, VmHashCompare compare, BOOL, UINT, Pool* pool, UINT) {
  void* memory = vm_PoolAlloc(pool, sizeof(VmHash), 0);
  return memory ? new (memory) VmHash{pool, std::set<char*, VmHash::Less>(VmHash::Less{compare})} : nullptr;
}

KW_SIBLING_EXPORT int WINAPI vm_HashInsert(VmHash* table, char* text) {
  return Guarded(0, [&] { return table && text && table->texts.insert(text).second; });
}

KW_SIBLING_EXPORT char* WINAPI vm_HashFind(VmHash* table, const char* text) {
  if (!table || !text) return nullptr;
  const auto found = table->texts.find(text);
  return found == table->texts.end() ? nullptr : *found;
}

KW_SIBLING_EXPORT void WINAPI vm_HashDestroy(VmHash* table) {
  if (!table) return;
  Pool* pool = table->pool;
  std::destroy_at(table);
  vm_PoolFree(pool, table);
}
