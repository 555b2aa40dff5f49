#include "base/files.h"
#include "tests/painter/painter_test.h"

namespace {

using testing::Contains;
using testing::Not;
using AddTargetTest = PainterTest;

TEST_F(AddTargetTest, AddsTheChosenTargetToAWorkspaceThatIsNotReadOnly) {
  const std::string depot = MakeTarget("depot.kwt", {"depot.kwl"});
  PainterDriver painter(PainterRoot::Workspace);

  ASSERT_TRUE(SetReadOnly(TestPath("shop.kww"), true));
  ExpectMessage("Workspace " + TestPath("shop.kww") + " is readonly - cannot complete operation.");
  painter.tree().Choose("", "&Add Target...");
  EXPECT_THAT(painter.tree().Children(), Not(Contains(testing::StartsWith("depot ("))));

  ASSERT_TRUE(SetReadOnly(TestPath("shop.kww"), false));
  ExpectFileChooser({depot});
  painter.tree().Choose("", "&Add Target...");
  EXPECT_EQ(LastFileChooser().title, "Add Target To Workspace");
  EXPECT_THAT(painter.tree().Children(), Contains(testing::StartsWith("depot (")));
}

}  // namespace
