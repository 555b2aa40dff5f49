#include "base/object_slab.h"

#include <algorithm>
#include <atomic>
#include <new>

#include "base/heap_blocks.h"
#include "base/result.h"
#include "platform/vm_memory.h"

/// Stands at the start of the block, before the rooms.
struct alignas(ObjectSlab::kAlignment) ObjectSlab::Block {
  /// The objects in the block that have not gone, and one for the slab while it stands.
  std::atomic<std::size_t> holds;
  char* next;  ///< The room that is given next.
  char* end;
};

/// Stands before each room: its block, or null where the room has a block of its own.
struct alignas(ObjectSlab::kAlignment) ObjectSlab::RoomHeader {
  Block* block;
};

namespace {

constexpr std::size_t RoundedUp(std::size_t bytes) {
  return (bytes + ObjectSlab::kAlignment - 1) / ObjectSlab::kAlignment * ObjectSlab::kAlignment;
}

}  // namespace

std::size_t ObjectSlab::RoomSize(std::size_t bytes) { return sizeof(RoomHeader) + RoundedUp(bytes); }

ObjectSlab::ObjectSlab(std::size_t count, std::size_t bytes) noexcept
    : roomSize_(RoomSize(bytes)), roomsLeft_(count) {}

ObjectSlab::~ObjectSlab() {
  if (block_) Release(block_);
}

void ObjectSlab::TakeBlock() noexcept {
  if (block_) Release(std::exchange(block_, nullptr));
  const std::size_t rooms =
      std::min(roomsLeft_, std::max<std::size_t>(1, (kSharedBlockBytes - sizeof(Block)) / roomSize_));
  void* memory = vm_MemAlloc(sizeof(Block) + rooms * roomSize_);
  // A heap that gives no block now is not asked again for this slab.
  roomsLeft_ = memory ? roomsLeft_ - rooms : 0;
  if (!memory) return;
  char* const first = static_cast<char*>(memory) + sizeof(Block);
  block_ = new (memory) Block{{1}, first, first + rooms * roomSize_};
}

void* ObjectSlab::Take(std::size_t bytes) {
  if (RoomSize(bytes) > roomSize_) return TakeAlone(bytes);
  const auto hasRoom = [&] { return block_ && block_->next < block_->end; };
  if (!hasRoom() && roomsLeft_ > 0) TakeBlock();
  if (!hasRoom()) return TakeAlone(bytes);
  auto* header = new (block_->next) RoomHeader{block_};
  block_->next += roomSize_;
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
    Release(header->block);
  else
    vm_MemFree(header);
}

void ObjectSlab::Release(Block* block) noexcept {
  if (block->holds.fetch_sub(1, std::memory_order_acq_rel) == 1) vm_MemFree(block);
}
