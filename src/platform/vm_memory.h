#pragma once

// VIZI90.dll: the heap, pools, and the lists and hash tables that live in pools. The heap and the pools
// may be used from any thread; a list or a table by one thread at a time.

#include "platform/linkage.h"

struct Pool;
struct VmHash;

struct VmListNode {
  VmListNode* next;
  void* item;
};

/// A list of pointers in insertion order. It owns its nodes, never its items.
struct VmList {
  VmListNode* first;
  VmListNode* last;
  VmListNode* cursor;  ///< Null before the first item.
};

/// Orders two items of a hash table as strcmp does; 0 means equal.
using VmHashCompare = int(WINAPI*)(const void* left, const void* right);

extern "C" {

void* WINAPI vm_MemAlloc(std::size_t bytes);
void WINAPI vm_MemFree(void* block);

/// The block is not cleared.
void* WINAPI vm_PoolAlloc(Pool* pool, std::size_t bytes, UINT flags);
char* WINAPI vm_PoolStrDup(Pool* pool, const char* text, UINT flags);
void WINAPI vm_PoolFree(Pool* pool, void* block);

Pool* WINAPI vm_SubPoolCreate(Pool* parent);
/// Frees the blocks that are still in the pool.
void WINAPI vm_SubPoolDestroy(Pool* pool);

VmList* WINAPI vm_ListCreate(Pool* pool, UINT flags);
BOOL WINAPI vm_ListAppend(VmList* list, void* item);
/// Advances the cursor; null after the last item, and the next call starts over.
void* WINAPI vm_ListNext(VmList* list);
/// Removes the item at the cursor; `vm_ListNext` goes on with the one after it.
void WINAPI vm_ListRemoveCurrent(VmList* list);
void WINAPI vm_ListDestroy(VmList* list);

/// A set of texts, which it does not own. Without `compare` they are compared byte for byte.
VmHash* WINAPI vm_HashCreate(UINT buckets, VmHashCompare compare, BOOL unique, UINT reserved, Pool* pool,
                             UINT flags);
/// 1 when the text is new.
int WINAPI vm_HashInsert(VmHash* table, char* text);
char* WINAPI vm_HashFind(VmHash* table, const char* text);
void WINAPI vm_HashDestroy(VmHash* table);
}
