#pragma once

#include <cstddef>
#include <utility>

#include "base/interface_ptr.h"

/// Room for objects that are made together and mostly go together, such as the items of a listing or the
/// rows of a list: the heap gives a block for many of them, where it would give each a block of its own with
/// its own bookkeeping. An object gives back its room when it goes, and a block goes back to the heap when
/// the last of its objects has gone and the slab has moved on from it, so one object that lives on keeps its
/// block. The blocks stay small enough for the heap to give again the room of those that went.
class ObjectSlab {
 public:
  /// What the room of each object is aligned to, as the heap aligns its blocks.
  static constexpr std::size_t kAlignment = 2 * sizeof(void*);

  /// Room for `count` objects of up to `bytes` each. Where the heap cannot give a block, each object from
  /// then on takes a block of its own.
  ObjectSlab(std::size_t count, std::size_t bytes) noexcept;
  ~ObjectSlab();
  ObjectSlab(const ObjectSlab&) = delete;
  ObjectSlab& operator=(const ObjectSlab&) = delete;

  /// Room for an object of `bytes`, from a block while the slab has room. Throws where there is none.
  void* Take(std::size_t bytes);
  /// The same in a block of its own.
  static void* TakeAlone(std::size_t bytes);
  /// Gives back the room that `Take` or `TakeAlone` gave.
  static void Give(void* room) noexcept;

 private:
  struct Block;
  struct RoomHeader;

  static std::size_t RoomSize(std::size_t bytes);
  static void Release(Block* block) noexcept;
  /// Moves on to a new block, or to none where the heap gives none.
  void TakeBlock() noexcept;

  std::size_t roomSize_;
  std::size_t roomsLeft_;  ///< Of the count, those that no block has room for yet.
  Block* block_ = nullptr;
};

/// A base that has a class's objects take their room from an `ObjectSlab` where `MakeIn` makes them, and
/// a block of their own where they are made otherwise. The class names these with `using`, above those of
/// its other bases.
struct SlabPlaced {
  static void* operator new(std::size_t bytes) { return ObjectSlab::TakeAlone(bytes); }
  static void* operator new(std::size_t bytes, ObjectSlab& slab) { return slab.Take(bytes); }
  static void operator delete(void* room) noexcept { ObjectSlab::Give(room); }
  /// For a constructor that throws.
  static void operator delete(void* room, ObjectSlab&) noexcept { ObjectSlab::Give(room); }
};

/// `Make` with the object's room in `slab`.
template <class Object, class... Arguments>
UB_InterfacePtr<Object> MakeIn(ObjectSlab& slab, Arguments&&... arguments) {
  static_assert(alignof(Object) <= ObjectSlab::kAlignment);
  return UB_InterfacePtr<Object>::Adopt(new (slab) Object(std::forward<Arguments>(arguments)...));
}
