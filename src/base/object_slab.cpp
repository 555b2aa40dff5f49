#include "base/object_slab.h"

#include <atomic>
#include <new>

#include "base/result.h"
#include "platform/vm_memory.h"

/// Stands at the start of the block, before the rooms.
struct alignas(ObjectSlab::kAlignment) ObjectSlab::Block {
  /// The objects in the block that have not gone, and one for the slab while it stands.
  std::atomic<std::size_t> holds;
  char* next;  ///< The room that is given next.
  char* end;
};

namespace {

/// Stands before each room: its block, or null where the room has a block of its own.
struct alignas(ObjectSlab::kAlignment) RoomHeader {
  void* block;
};

constexpr std::size_t RoundedUp(std::size_t bytes) {
  return (bytes + ObjectSlab::kAlignment - 1) / ObjectSlab::kAlignment * ObjectSlab::kAlignment;
}

}  // namespace

std::size_t ObjectSlab::RoomSize(std::size_t bytes) { return sizeof(RoomHeader) + RoundedUp(bytes); }

ObjectSlab::ObjectSlab(std::size_t count, std::size_t bytes) noexcept {
  const std::size_t room = RoomSize(bytes);
  if (count == 0 || count > (SIZE_MAX - sizeof(Block)) / room) return;
  void* memory = vm_MemAlloc(sizeof(Block) + count * room);
  if (!memory) return;
  char* const rooms = static_cast<char*>(memory) + sizeof(Block);
  block_ = new (memory) Block{{1}, rooms, rooms + count * room};
}

ObjectSlab::~ObjectSlab() {
  if (block_) Release(block_);
}

void* ObjectSlab::Take(std::size_t bytes) {
  const std::size_t room = RoomSize(bytes);
  if (!block_ || static_cast<std::size_t>(block_->end - block_->next) < room) return TakeAlone(bytes);
  auto* header = new (block_->next) RoomHeader{block_};
  block_->next += room;
  block_->holds.fetch_add(1, std::memory_order_relaxed);
  return header + 1;
}

void* ObjectSlab::TakeAlone(std::size_t bytes) {
  auto* header = new (CheckAllocated(vm_MemAlloc(sizeof(RoomHeader) + bytes))) RoomHeader{nullptr};
  return header + 1;
}

void ObjectSlab::Give(void* room) noexcept {
  if (!room) return;
  RoomHeader* header = static_cast<RoomHeader*>(room) - 1;
  if (header->block)
    Release(static_cast<Block*>(header->block));
  else
    vm_MemFree(header);
}

void ObjectSlab::Release(Block* block) noexcept {
  if (block->holds.fetch_sub(1, std::memory_order_acq_rel) == 1) vm_MemFree(block);
}
