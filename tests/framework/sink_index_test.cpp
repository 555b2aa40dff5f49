#include "framework/view/sink_index.h"

#include "tests/framework/model_items.h"
#include "tests/support/environment_test.h"

namespace {

/// A row that shows an item and does nothing else.
class Row final : public CUB_ItemSink {
 public:
  explicit Row(ItemPtr item) : CUB_ItemSink(std::move(item), nullptr) {}

  bool Select(Scroll) override { return true; }
  bool Expand() override { return false; }
  bool IsExpanded() const override { return false; }
  void EditLabel() override {}
};

using SinkIndexTest = EnvironmentTest;

// An item that gets a new row before its old one goes, as when a view lists it again.
TEST_F(SinkIndexTest, RemovingAnItemsOldRowKeepsItsNewOne) {
  const auto drive = Thing::Drive();
  Thing& file = drive->AddFile("a.txt");
  const ItemPtr item = Make<ThingItem>(services(), file);
  const auto old = Make<Row>(item);
  const auto renewed = Make<Row>(item);
  SinkIndex sinks;
  sinks.RegisterSink(old);
  EXPECT_EQ(sinks.FindSinkByURL(file.Url()), old);  // Files the old row under its texts.
  sinks.RegisterSink(renewed);

  sinks.UnregisterSink(*old);
  EXPECT_FALSE(old->IsShown());
  EXPECT_EQ(sinks.FindSink(item.get()), renewed);
  EXPECT_EQ(sinks.FindSinkByURL(file.Url()), renewed);
  EXPECT_EQ(sinks.FindSinkByPath(file.location.path()), renewed);

  sinks.UnregisterSink(*renewed);
  EXPECT_EQ(sinks.FindSink(item.get()), nullptr);
  EXPECT_EQ(sinks.FindSinkByURL(file.Url()), nullptr);
}

// A row registered again, as a view does when it shows a row anew, keeps the place that it was filed in.
TEST_F(SinkIndexTest, ARowRegisteredAgainIsWithdrawnWhole) {
  const auto drive = Thing::Drive();
  Thing& file = drive->AddFile("a.txt");
  const ItemPtr item = Make<ThingItem>(services(), file);
  const auto row = Make<Row>(item);
  SinkIndex sinks;
  sinks.RegisterSink(row);
  EXPECT_EQ(sinks.FindSinkByURL(file.Url()), row);  // Files the row under its texts.
  sinks.RegisterSink(row);
  EXPECT_EQ(sinks.All().size(), 1u);

  sinks.UnregisterSink(*row);
  EXPECT_EQ(sinks.FindSink(item.get()), nullptr);
  EXPECT_EQ(sinks.FindSinkByURL(file.Url()), nullptr);
  EXPECT_EQ(sinks.FindSinkByPath(file.location.path()), nullptr);
}

}  // namespace
