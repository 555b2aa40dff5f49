// The heap and the pools, in one of two modes that the setting `kHeapModeSetting` chooses once per process.
// Guarded, the default: a freed block is never given back to the system; it is poisoned and waits in the
// queue of its size class, which is what lets a second free be recognised. Plain: blocks come straight from
// the C run time's heap, as the environment's own heap gives them, with no checks and only the counts that
// callers read.

#include <malloc.h>
#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "host/vizi90/controls.h"
#include "host/vizi90/runtime.h"
#include "host/vizi90/slim_lock.h"

namespace host {
namespace {

constexpr std::size_t kLargestBlock = 1u << 29;
constexpr std::size_t kQuarantineBytes = 16 * 1024;
constexpr std::uint64_t kGuard = 0xFDFDFDFDFDFDFDFD;
constexpr int kFreshByte = 0xCD;
constexpr int kFreedByte = 0xDD;

enum class BlockState : std::uint32_t { Live = 0x4556494C, Freed = 0x45455246 };

/// Stands before the caller's bytes; the guard follows them.
struct alignas(2 * sizeof(void*)) Block {
  Block* next;
  Block* previous;
  Pool* pool;
  std::uint32_t size;
  BlockState state;

  char* bytes() { return reinterpret_cast<char*>(this + 1); }
  void SetGuard() { std::memcpy(bytes() + size, &kGuard, sizeof kGuard); }
  bool IsGuardIntact() { return std::memcmp(bytes() + size, &kGuard, sizeof kGuard) == 0; }
};

/// A block of class n takes 2^n bytes.
unsigned SizeClassOf(std::size_t bytes) { return std::bit_width(sizeof(Block) + bytes + sizeof kGuard - 1); }

/// The freed blocks of one size class, oldest first.
class FreeQueue {
 public:
  void Push(Block* block) {
    block->next = nullptr;
    (count_++ ? last_->next : first_) = block;
    last_ = block;
  }

  template <class Visit>
  void ForEach(Visit visit) const {
    for (Block* block = first_; block; block = block->next) visit(block);
  }

  /// Null while the oldest block has not waited long enough.
  Block* Pop(unsigned sizeClass) {
    if (count_ <= std::max<std::size_t>(kQuarantineBytes >> sizeClass, 1)) return nullptr;
    --count_;
    return std::exchange(first_, first_->next);
  }

 private:
  Block* first_ = nullptr;
  Block* last_ = nullptr;
  std::size_t count_ = 0;
};

}  // namespace
}  // namespace host

namespace host {
namespace {

/// Stands before the caller's bytes in a block of a pool on the plain heap, so that the pool can free it.
struct alignas(2 * sizeof(void*)) PlainLink {
  PlainLink* next;
  PlainLink* previous;

  void* bytes() { return this + 1; }
};

}  // namespace
}  // namespace host

struct Pool {
  std::size_t blockCount = 0;
  host::PlainLink* plainBlocks = nullptr;  ///< Newest first; only on the plain heap.
};

namespace host {
namespace {

class GuardedHeap {
 public:
  void* Allocate(Pool* pool, std::size_t bytes) {
    if (host_ShouldFail(CallKind::Allocation) || bytes > kLargestBlock) return nullptr;
    const unsigned sizeClass = SizeClassOf(bytes);
    const std::lock_guard lock(lock_);
    Block* memory = freed_[sizeClass].Pop(sizeClass);
    if (memory) CheckPoison(memory);
    if (!memory) memory = static_cast<Block*>(std::malloc(std::size_t{1} << sizeClass));
    if (!memory) return nullptr;

    auto* block =
        new (memory) Block{live_, nullptr, pool, static_cast<std::uint32_t>(bytes), BlockState::Live};
    if (live_) live_->previous = block;
    live_ = block;
    ++liveCount_;
    if (pool) ++pool->blockCount;
    block->SetGuard();
    return std::memset(block->bytes(), kFreshByte, bytes);
  }

  void Free(Pool* pool, void* bytes) {
    if (!bytes) return;
    Block* block = static_cast<Block*>(bytes) - 1;
    const std::lock_guard lock(lock_);
    if (block->state == BlockState::Freed)
      ++faults_.doubleFrees;
    else if (block->state != BlockState::Live || block->pool != pool)
      ++faults_.foreignFrees;
    else
      Retire(block);
  }

  void FreeAll(Pool* pool) {
    const std::lock_guard lock(lock_);
    // The newest blocks come first, so the walk never goes further back than the pool's creation.
    for (Block* next = live_; next && pool->blockCount;) {
      Block* block = std::exchange(next, next->next);
      if (block->pool == pool) Retire(block);
    }
  }

  std::size_t LiveCount() {
    const std::lock_guard lock(lock_);
    return liveCount_;
  }

  std::size_t LiveBytes() {
    const std::lock_guard lock(lock_);
    std::size_t bytes = 0;
    for (const Block* block = live_; block; block = block->next) bytes += block->size;
    return bytes;
  }

  std::size_t CountIn(const Pool* pool) {
    const std::lock_guard lock(lock_);
    return pool->blockCount;
  }

  HeapFaults TakeFaults() {
    const std::lock_guard lock(lock_);
    for (Block* block = live_; block; block = block->next) CheckGuard(block);
    for (const FreeQueue& queue : freed_) queue.ForEach([this](Block* block) { CheckPoison(block); });
    return std::exchange(faults_, {});
  }

 private:
  void CheckGuard(Block* block) {
    if (block->IsGuardIntact()) return;
    ++faults_.overruns;
    block->SetGuard();
  }

  /// A freed block that has changed was written through a stale pointer.
  void CheckPoison(Block* block) {
    const char* bytes = block->bytes();
    if (std::all_of(bytes, bytes + block->size,
                    [](char byte) { return byte == static_cast<char>(kFreedByte); }))
      return;
    ++faults_.writesAfterFree;
    std::memset(block->bytes(), kFreedByte, block->size);
  }

  void Retire(Block* block) {
    CheckGuard(block);
    (block->previous ? block->previous->next : live_) = block->next;
    if (block->next) block->next->previous = block->previous;
    --liveCount_;
    if (block->pool) --block->pool->blockCount;
    block->state = BlockState::Freed;
    std::memset(block->bytes(), kFreedByte, block->size);
    freed_[SizeClassOf(block->size)].Push(block);
  }

  SlimLock lock_;
  Block* live_ = nullptr;
  std::size_t liveCount_ = 0;
  HeapFaults faults_{};
  std::array<FreeQueue, 32> freed_;
};

/// Keeps no bookkeeping beyond the counts, and a pool's list of its blocks.
class PlainHeap {
 public:
  void* Allocate(Pool* pool, std::size_t bytes) {
    if (host_ShouldFail(CallKind::Allocation) || bytes > kLargestBlock) return nullptr;
    if (!pool) return Counted(std::malloc(bytes), 0);
    auto* link = static_cast<PlainLink*>(std::malloc(sizeof(PlainLink) + bytes));
    if (!link) return nullptr;
    const std::lock_guard lock(lock_);
    *link = {pool->plainBlocks, nullptr};
    if (link->next) link->next->previous = link;
    pool->plainBlocks = link;
    ++pool->blockCount;
    Counted(link, sizeof(PlainLink));
    return link->bytes();
  }

  void Free(Pool* pool, void* bytes) {
    if (!bytes) return;
    if (!pool) return std::free(Uncounted(bytes, 0));
    PlainLink* link = static_cast<PlainLink*>(bytes) - 1;
    const std::lock_guard lock(lock_);
    Unlink(pool, link);
  }

  void FreeAll(Pool* pool) {
    const std::lock_guard lock(lock_);
    while (pool->plainBlocks) Unlink(pool, pool->plainBlocks);
  }

  std::size_t LiveCount() const { return liveCount_.load(std::memory_order_relaxed); }
  std::size_t LiveBytes() const { return liveBytes_.load(std::memory_order_relaxed); }

  std::size_t CountIn(const Pool* pool) {
    const std::lock_guard lock(lock_);
    return pool->blockCount;
  }

 private:
  /// Counts a block whose caller's bytes follow `header` bytes of its own.
  void* Counted(void* memory, std::size_t header) {
    if (!memory) return nullptr;
    liveCount_.fetch_add(1, std::memory_order_relaxed);
    liveBytes_.fetch_add(_msize(memory) - header, std::memory_order_relaxed);
    return memory;
  }

  void* Uncounted(void* memory, std::size_t header) {
    liveCount_.fetch_sub(1, std::memory_order_relaxed);
    liveBytes_.fetch_sub(_msize(memory) - header, std::memory_order_relaxed);
    return memory;
  }

  void Unlink(Pool* pool, PlainLink* link) {
    (link->previous ? link->previous->next : pool->plainBlocks) = link->next;
    if (link->next) link->next->previous = link->previous;
    --pool->blockCount;
    std::free(Uncounted(link, sizeof(PlainLink)));
  }

  SlimLock lock_;
  std::atomic<std::size_t> liveCount_ = 0;
  std::atomic<std::size_t> liveBytes_ = 0;
};

bool ReadPlainSetting() {
  char value[16] = "";
  const DWORD length = GetEnvironmentVariableA(kHeapModeSetting, value, sizeof value);
  return length > 0 && length < sizeof value && lstrcmpiA(value, kPlainHeap) == 0;
}

/// Read at the first call of the heap, before any block exists, and never again.
bool IsPlain() {
  static const bool plain = ReadPlainSetting();
  return plain;
}

/// One of them serves the process.
class Heap {
 public:
  void* Allocate(Pool* pool, std::size_t bytes) {
    return IsPlain() ? plain_.Allocate(pool, bytes) : guarded_.Allocate(pool, bytes);
  }
  void Free(Pool* pool, void* bytes) { IsPlain() ? plain_.Free(pool, bytes) : guarded_.Free(pool, bytes); }
  void FreeAll(Pool* pool) { IsPlain() ? plain_.FreeAll(pool) : guarded_.FreeAll(pool); }
  std::size_t LiveCount() { return IsPlain() ? plain_.LiveCount() : guarded_.LiveCount(); }
  std::size_t LiveBytes() { return IsPlain() ? plain_.LiveBytes() : guarded_.LiveBytes(); }
  std::size_t CountIn(const Pool* pool) { return IsPlain() ? plain_.CountIn(pool) : guarded_.CountIn(pool); }
  HeapFaults TakeFaults() { return IsPlain() ? HeapFaults{} : guarded_.TakeFaults(); }

 private:
  GuardedHeap guarded_;
  PlainHeap plain_;
};

constinit Heap heap;

}  // namespace

KW_SIBLING_EXPORT bool WINAPI host_IsHeapPlain() { return IsPlain(); }

KW_SIBLING_EXPORT std::size_t WINAPI host_LiveBlockCount() { return heap.LiveCount(); }

KW_SIBLING_EXPORT std::size_t WINAPI host_LiveByteCount() { return heap.LiveBytes(); }

KW_SIBLING_EXPORT std::size_t WINAPI host_PoolBlockCount(const Pool* pool) { return heap.CountIn(pool); }

KW_SIBLING_EXPORT void WINAPI host_TakeHeapFaults(HeapFaults* faults) { *faults = heap.TakeFaults(); }

}  // namespace host

using host::heap;

KW_SIBLING_EXPORT void* WINAPI vm_MemAlloc(std::size_t bytes) { return heap.Allocate(nullptr, bytes); }

KW_SIBLING_EXPORT void WINAPI vm_MemFree(void* block) { heap.Free(nullptr, block); }

KW_SIBLING_EXPORT void* WINAPI vm_PoolAlloc(Pool* pool, std::size_t bytes, UINT) {
  return heap.Allocate(pool, bytes);
}

KW_SIBLING_EXPORT char* WINAPI vm_PoolStrDup(Pool* pool, const char* text, UINT) {
  if (!text) return nullptr;
  const std::size_t size = std::strlen(text) + 1;
  void* copy = heap.Allocate(pool, size);
  return copy ? static_cast<char*>(std::memcpy(copy, text, size)) : nullptr;
}

KW_SIBLING_EXPORT void WINAPI vm_PoolFree(Pool* pool, void* block) {
  if (block) host::EndContextSession(block);
  heap.Free(pool, block);
}

KW_SIBLING_EXPORT Pool* WINAPI vm_SubPoolCreate(Pool*) {
  void* memory = vm_MemAlloc(sizeof(Pool));
  return memory ? new (memory) Pool : nullptr;
}

KW_SIBLING_EXPORT void WINAPI vm_SubPoolDestroy(Pool* pool) {
  if (!pool) return;
  heap.FreeAll(pool);
  vm_MemFree(pool);
}
