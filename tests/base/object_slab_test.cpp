#include "base/object_slab.h"

#include "base/counted_object.h"
#include "tests/support/environment_test.h"

namespace {

using ObjectSlabTest = EnvironmentTest;

/// Counts the objects that stand; one made with `throws` fails in its constructor.
class Counted final : public CountedObject<IUnknown>, public SlabPlaced {
 public:
  using SlabPlaced::operator new;
  using SlabPlaced::operator delete;

  explicit Counted(int& standing, bool throws = false) : standing_(standing) {
    if (throws) throw std::runtime_error("refused");
    ++standing_;
  }
  ~Counted() override { --standing_; }

 private:
  int& standing_;
  char room_[40] = {};
};

/// Larger than the objects that a slab for `Counted` has room for.
class Wide final : public CountedObject<IUnknown>, public SlabPlaced {
 public:
  using SlabPlaced::operator new;
  using SlabPlaced::operator delete;

 private:
  char room_[400] = {};
};

std::size_t BlocksFrom(std::size_t before) { return host::host_LiveBlockCount() - before; }

// The objects of a slab take one block, which goes once the slab and every one of its objects have gone,
// in whichever order they go. An object beyond the slab's count takes a block of its own.
TEST_F(ObjectSlabTest, ItsObjectsShareOneBlockThatGoesWithTheLastOfThem) {
  for (const bool slabGoesFirst : {true, false}) {
    const std::size_t before = host::host_LiveBlockCount();
    int standing = 0;
    auto slab = std::make_unique<ObjectSlab>(3, sizeof(Counted));
    std::vector<UB_InterfacePtr<Counted>> objects;
    for (int made = 0; made < 3; ++made) objects.push_back(MakeIn<Counted>(*slab, standing));
    EXPECT_EQ(BlocksFrom(before), 1u);
    objects.push_back(MakeIn<Counted>(*slab, standing));
    objects.push_back(Make<Counted>(standing));
    EXPECT_EQ(BlocksFrom(before), 3u);

    if (slabGoesFirst) slab.reset();
    objects.erase(objects.begin(), objects.begin() + 2);
    EXPECT_EQ(standing, 3);
    EXPECT_EQ(BlocksFrom(before), 3u) << "an object of the block stands";
    objects.erase(objects.begin());
    EXPECT_EQ(BlocksFrom(before), slabGoesFirst ? 2u : 3u);
    slab.reset();
    objects.clear();
    EXPECT_EQ(standing, 0);
    EXPECT_EQ(BlocksFrom(before), 0u);
  }
}

// Many objects take several blocks, each of which goes with the last of its objects once the slab has
// moved on from it.
TEST_F(ObjectSlabTest, ManyObjectsTakeBlocksThatGoEachWithItsLastObject) {
  constexpr int kObjects = 2'000;
  const std::size_t before = host::host_LiveBlockCount();
  int standing = 0;
  auto slab = std::make_unique<ObjectSlab>(kObjects, sizeof(Counted));
  std::vector<UB_InterfacePtr<Counted>> objects;
  for (int made = 0; made < kObjects; ++made) objects.push_back(MakeIn<Counted>(*slab, standing));
  const std::size_t blocks = BlocksFrom(before);
  EXPECT_GT(blocks, 1u);
  EXPECT_LT(blocks, kObjects / 10u);

  objects.erase(objects.begin(), objects.begin() + kObjects / 2);
  EXPECT_LT(BlocksFrom(before), blocks);
  EXPECT_GT(BlocksFrom(before), 0u);
  objects.clear();
  EXPECT_EQ(BlocksFrom(before), 1u) << "the slab keeps the block that it fills";
  slab.reset();
  EXPECT_EQ(BlocksFrom(before), 0u);
  EXPECT_EQ(standing, 0);
}

// An object larger than the slab's rooms takes a block of its own rather than more than its room.
TEST_F(ObjectSlabTest, AnObjectLargerThanItsRoomTakesABlockOfItsOwn) {
  const std::size_t before = host::host_LiveBlockCount();
  int standing = 0;
  ObjectSlab slab(2, sizeof(Counted));
  const auto wide = MakeIn<Wide>(slab);
  EXPECT_EQ(BlocksFrom(before), 1u);
  const auto first = MakeIn<Counted>(slab, standing);
  const auto second = MakeIn<Counted>(slab, standing);
  EXPECT_EQ(BlocksFrom(before), 2u);
}

// A heap that refuses the block refuses no object: each takes a block of its own.
TEST_F(ObjectSlabTest, AHeapThatRefusesTheBlockLeavesEachObjectABlockOfItsOwn) {
  const std::size_t before = host::host_LiveBlockCount();
  int standing = 0;
  ObjectSlab slab(2, sizeof(Counted));
  host::host_FailNthCall(CallKind::Allocation, 1);
  const auto first = MakeIn<Counted>(slab, standing);
  EXPECT_TRUE(host::host_CallHasFailed(CallKind::Allocation));
  const auto second = MakeIn<Counted>(slab, standing);
  EXPECT_EQ(BlocksFrom(before), 2u);
  EXPECT_EQ(standing, 2);
}

// An object whose constructor throws gives back its room, so that the block can still go.
TEST_F(ObjectSlabTest, AnObjectThatFailsToBeMadeGivesBackItsRoom) {
  const std::size_t before = host::host_LiveBlockCount();
  int standing = 0;
  {
    ObjectSlab slab(2, sizeof(Counted));
    EXPECT_THROW(MakeIn<Counted>(slab, standing, true), std::runtime_error);
    EXPECT_THROW(Make<Counted>(standing, true), std::runtime_error);
    EXPECT_EQ(BlocksFrom(before), 1u);
  }
  EXPECT_EQ(BlocksFrom(before), 0u);
  EXPECT_EQ(standing, 0);
}

}  // namespace
