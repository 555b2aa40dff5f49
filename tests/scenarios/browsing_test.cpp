#include <algorithm>

#include "base/paths.h"
#include "base/text.h"
#include "tests/support/environment_test.h"
#include "tests/support/painter_driver.h"
#include "tests/support/sample_workspace.h"

namespace {

using testing::ElementsAre;
using testing::StartsWith;

class BrowsingTest : public EnvironmentTest {
 protected:
  BrowsingTest() { OpenWorkspace(MakeSampleWorkspace()); }

  /// The lines of a menu without their marks, whether or not the painter can carry them out yet.
  static Texts Labels(const Texts& menu) {
    Texts labels;
    for (std::string line : menu) {
      if (line.starts_with('(')) line = line.substr(1, line.size() - 2);
      std::erase(line, '&');
      labels.push_back(line);
    }
    return labels;
  }

  static std::vector<long> Numbers(const Texts& texts) {
    std::vector<long> numbers;
    for (const std::string& text : texts) numbers.push_back(std::stol(text));
    return numbers;
  }

  static Texts Reversed(Texts texts) {
    std::ranges::reverse(texts);
    return texts;
  }

  static bool IsInOrder(const Texts& texts) {
    return std::ranges::is_sorted(texts,
                                  [](const auto& a, const auto& b) { return CompareNoCase(a, b) < 0; });
  }
};

TEST_F(BrowsingTest, ALibraryListsEachKindWithItsColumnsAndSortsByEachColumn) {
  PainterDriver painter(PainterRoot::Workspace);
  EXPECT_THAT(painter.tree().Children(),
              ElementsAre(StartsWith("orders ("), StartsWith("warehouse ("), StartsWith("site (")));
  EXPECT_THAT(
      painter.tree().Children("orders"),
      ElementsAre(StartsWith("orders.kwl ("), StartsWith("customers.kwl ("), StartsWith("foundation.kwl (")));

  painter.tree().Select("orders/orders.kwl");
  const PaneDriver list = painter.list();
  EXPECT_THAT(list.Columns(),
              ElementsAre("Name", "Version", "Modification Date", "Compilation Date", "Size", "Comment"));
  // By kind, then by name.
  const Texts rows = list.Rows();
  EXPECT_THAT(rows, ElementsAre("orders", "f_next_order_id", "m_orders", "p_archive_orders", "release_orders",
                                "x_shipping_rates", "q_late_orders", "r_open_orders", "r_order_lines",
                                "s_order_line", "n_pricing", "w_about", "w_order_entry", "w_orders"));

  EXPECT_THAT(list.SortArrows(), ElementsAre("^", "", "", "", "", ""));
  list.ClickColumn(4);
  EXPECT_TRUE(std::ranges::is_sorted(Numbers(list.Rows(4))));
  EXPECT_THAT(list.SortArrows(), ElementsAre("", "", "", "", "^", ""));
  list.ClickColumn(4);
  EXPECT_TRUE(std::ranges::is_sorted(Numbers(list.Rows(4)), std::greater{}));
  EXPECT_THAT(list.SortArrows(), ElementsAre("", "", "", "", "v", ""));
  list.ClickColumn(5);
  EXPECT_TRUE(IsInOrder(list.Rows(5)));
  // The first click on a column sorts by it as it was; then the first column goes from kind and name to
  // kind and name backwards, and then to the name alone.
  list.ClickColumn(0);
  EXPECT_EQ(list.Rows(), rows);
  list.ClickColumn(0);
  EXPECT_EQ(list.Rows(), Reversed(rows));
  EXPECT_THAT(list.SortArrows(), ElementsAre("v", "", "", "", "", ""));
  list.ClickColumn(0);
  EXPECT_TRUE(IsInOrder(list.Rows()));
}

TEST_F(BrowsingTest, ARefreshKeepsWhatWasOpenSelectedAndSorted) {
  PainterDriver painter(PainterRoot::Workspace);
  painter.tree().Select("orders/orders.kwl");
  painter.list().ClickColumn(4);
  const Texts rows = painter.list().Rows();
  painter.list().SelectRows({"w_orders", "m_orders"});

  painter.Command(ID_REFRESH);
  EXPECT_THAT(painter.tree().Selection(), ElementsAre(StartsWith("orders.kwl")));
  EXPECT_EQ(painter.list().Rows(), rows);
  EXPECT_THAT(painter.list().Selection(), testing::UnorderedElementsAre("w_orders", "m_orders"));
}

TEST_F(BrowsingTest, SeveralEntriesOfferWhatEachOfThemOffers) {
  PainterDriver painter(PainterRoot::Workspace);
  painter.tree().Select("orders/orders.kwl");
  const Texts window = Labels(painter.list().ContextMenu("w_orders"));
  const Texts menu = Labels(painter.list().ContextMenu("m_orders"));
  EXPECT_THAT(window, testing::Contains("Run/Preview"));
  EXPECT_THAT(menu, testing::Not(testing::Contains("Run/Preview")));

  painter.list().SelectRows({"w_orders", "m_orders"});
  EXPECT_EQ(Labels(painter.list().ContextMenu("w_orders")), menu);
}

TEST_F(BrowsingTest, UpLeadsFromALibraryToTheComputer) {
  const std::string directory = CurrentDirectory();
  PainterDriver painter(PainterRoot::Workspace);
  painter.tree().Select("orders/orders.kwl");
  const auto showsDrives = [&] {
    return std::ranges::any_of(painter.list().Rows(),
                               [](const std::string& row) { return row.ends_with("(C:)"); });
  };
  for (int level = 0; level < 20 && !showsDrives(); ++level) painter.list().ChooseBeside("&Up One Level");
  EXPECT_TRUE(showsDrives());
  painter.list().Focus();
  EXPECT_FALSE(painter.IsEnabled(ID_UP_ONE_LEVEL));
  EXPECT_EQ(CurrentDirectory(), directory);
}

}  // namespace
