#include <new>
#include <utility>

#include "platform/vm_memory.h"

namespace {

struct PoolList : VmList {
  Pool* pool;
  VmListNode* beforeCursor;  ///< A hint: callers may move the cursor themselves.
};

PoolList& Whole(VmList* list) { return *static_cast<PoolList*>(list); }

VmListNode* NodeBeforeCursor(const PoolList& list) {
  if (list.beforeCursor && list.beforeCursor->next == list.cursor) return list.beforeCursor;
  VmListNode* before = nullptr;
  for (VmListNode* node = list.first; node != list.cursor; node = node->next) before = node;
  return before;
}

}  // namespace

KW_SIBLING_EXPORT VmList* WINAPI vm_ListCreate(Pool* pool, UINT) {
  void* memory = vm_PoolAlloc(pool, sizeof(PoolList), 0);
  return memory ? new (memory) PoolList{{}, pool} : nullptr;
}

KW_SIBLING_EXPORT BOOL WINAPI vm_ListAppend(VmList* list, void* item) {
  void* memory = list ? vm_PoolAlloc(Whole(list).pool, sizeof(VmListNode), 0) : nullptr;
  if (!memory) return FALSE;
  auto* node = new (memory) VmListNode{nullptr, item};
  (list->last ? list->last->next : list->first) = node;
  list->last = node;
  return TRUE;
}

KW_SIBLING_EXPORT void* WINAPI vm_ListNext(VmList* list) {
  if (!list) return nullptr;
  Whole(list).beforeCursor = std::exchange(list->cursor, list->cursor ? list->cursor->next : list->first);
  return list->cursor ? list->cursor->item : nullptr;
}

KW_SIBLING_EXPORT void WINAPI vm_ListRemoveCurrent(VmList* list) {
  if (!list || !list->cursor) return;
  VmListNode* before = NodeBeforeCursor(Whole(list));
  VmListNode* removed = std::exchange(list->cursor, before);
  (before ? before->next : list->first) = removed->next;
  if (list->last == removed) list->last = before;
  Whole(list).beforeCursor = nullptr;
  vm_PoolFree(Whole(list).pool, removed);
}

KW_SIBLING_EXPORT void WINAPI vm_ListDestroy(VmList* list) {
  if (!list) return;
  Pool* pool = Whole(list).pool;
  for (VmListNode* node = list->first; node;) vm_PoolFree(pool, std::exchange(node, node->next));
  vm_PoolFree(pool, list);
}
