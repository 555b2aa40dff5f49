#include "base/pool.h"

PoolPtr<char> MakePoolText(Pool* pool, std::string_view text) {
  auto copy = MakeInPool<char>(pool, text.size() + 1);
  text.copy(copy.get(), text.size());
  return copy;
}

void SetPoolText(Pool* pool, char*& field, std::string_view text) {
  auto copy = MakePoolText(pool, text);
  FreePoolBlock(pool, field);
  field = copy.release();
}

ListHandle MakeList(Pool* pool) { return ListHandle(CheckAllocated(vm_ListCreate(pool, 0))); }

void AppendToList(VmList* list, void* item) {
  if (!vm_ListAppend(list, item)) throw std::bad_alloc();
}
