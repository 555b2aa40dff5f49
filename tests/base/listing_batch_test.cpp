#include "base/listing_batch.h"

#include <gmock/gmock.h>

namespace {

using Names = std::vector<std::string>;

/// Counts its reads, and gives the key it read.
struct Storage {
  std::shared_ptr<const Names> List(const std::string& key) {
    return ListingBatch::Share<Names>(key, [&] {
      ++reads;
      return Names{key};
    });
  }
  int reads = 0;
};

// As the kind folders of two libraries in one walk of a tree.
TEST(ListingBatchTest, AWalkReadsEachKeyOnceAndKeepsTheListingOfEach) {
  Storage storage;
  {
    const ListingBatch walk;
    const ListingBatch inner;
    EXPECT_EQ(*storage.List("a.kwl"), Names{"a.kwl"});
    EXPECT_EQ(*storage.List("b.kwl"), Names{"b.kwl"});
    EXPECT_EQ(*storage.List("a.kwl"), Names{"a.kwl"});
    EXPECT_EQ(storage.reads, 2);
    // The type of the listing is part of its key.
    EXPECT_EQ(*ListingBatch::Share<std::string>("a.kwl", [] { return std::string("other"); }), "other");
  }
  EXPECT_EQ(*storage.List("b.kwl"), Names{"b.kwl"});
  EXPECT_EQ(*storage.List("b.kwl"), Names{"b.kwl"});
  EXPECT_EQ(storage.reads, 4);
}

}  // namespace
