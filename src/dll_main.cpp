// The module's entry, and the allocator that puts all of its objects on the environment's heap.

#include <new>

#include "platform/vm_memory.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, void*) { return TRUE; }

// The array and non-throwing forms of the standard library end up in these.

void* operator new(std::size_t bytes) {
  void* block = vm_MemAlloc(bytes ? bytes : 1);
  if (!block) throw std::bad_alloc();
  return block;
}

void operator delete(void* block) noexcept {
  if (block) vm_MemFree(block);
}

void operator delete(void* block, std::size_t) noexcept { operator delete(block); }
