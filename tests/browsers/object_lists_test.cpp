#include "browsers/object_lists.h"

#include "base/handles.h"
#include "base/module.h"
#include "browsers/multi_tree.h"
#include "items/members/object_browser.h"
#include "tests/browsers/browser_fixture.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

using ObjectListsTest = BrowserPanesTest;

TEST_F(ObjectListsTest, APageListsEachObjectOnceInCharacterOrder) {
  struct Case {
    BrowsePage page;
    std::vector<std::string> outline;
  };
  const Case cases[] = {
      {BrowsePage::Window, {"w_Zeta +", "w_alpha +", "w_base +", "w_dialog +"}},
      {BrowsePage::Menu, {"m_base +", "m_orders +"}},
      {BrowsePage::Function, {"f_calc +"}},
      {BrowsePage::Structure, {"s_point"}},
      {BrowsePage::Application, {"app"}},
      {BrowsePage::Proxy, {"< Empty List >"}},
      {BrowsePage::Enumerated,
       {"alignment", "borderstyle", "button", "icon", "sqlpreviewtype", "windowstate"}},
  };
  for (const Case& row : cases) {
    Fill(row.page);
    EXPECT_EQ(Outline(Left()), row.outline) << static_cast<int>(row.page);
    EXPECT_EQ(record_.page, row.page);
  }
  // The list of a page is kept: a second visit shows the same nodes.
  const BrowseNode* first = BrowseNodeOf(Left(), TreeView_GetRoot(Left()));
  Fill(BrowsePage::Window);
  Fill(BrowsePage::Enumerated);
  EXPECT_EQ(BrowseNodeOf(Left(), TreeView_GetRoot(Left())), first);
  EXPECT_TRUE(first->isEnumeration);
  EXPECT_EQ(BrowseNodeOf(Left(), BrowseFindItemByText(Left(), "< Empty List >")), nullptr);
}

TEST_F(ObjectListsTest, EachKindOfObjectHasItsPictureInTheStrip) {
  struct Case {
    BrowsePage page;
    const char* name;
    int image;
  };
  constexpr Case cases[] = {
      {BrowsePage::Application, "app", 2},   {BrowsePage::Window, "w_base", 3},
      {BrowsePage::Menu, "m_base", 4},       {BrowsePage::Function, "f_calc", 5},
      {BrowsePage::Structure, "s_point", 7},
  };
  for (const Case& row : cases) {
    Fill(row.page);
    EXPECT_EQ(BrowseGetItemImage(Left(), Item(Left(), row.name)), row.image) << row.name;
  }
}

TEST_F(ObjectListsTest, TheDataTypesAndTheSystemClassesComeFromTheLanguage) {
  Fill(BrowsePage::DataType);
  const std::vector<std::string> types = Outline(Left());
  EXPECT_EQ(types.size(), 21u);
  EXPECT_TRUE(std::ranges::is_sorted(types));
  EXPECT_EQ(types.front(), "any");
  BrowseFillCategories(record_, multiTree_, BrowsePage::DataType);
  EXPECT_THAT(Outline(Right()), IsEmpty());

  Fill(BrowsePage::System);
  const std::vector<std::string> classes = Outline(Left());
  EXPECT_TRUE(std::ranges::is_sorted(classes));
  EXPECT_THAT(classes, testing::IsSupersetOf({"menu", "systemfunctions", "window"}));
  const BrowseNode* node = BrowseNodeOf(Left(), Item(Left(), "systemfunctions"));
  EXPECT_EQ(node->kind, kObjectKindSystemFunctions);
  EXPECT_TRUE(IsClass(node->type));
}

TEST_F(ObjectListsTest, TheHierarchyPutsAnObjectOnlyUnderItsAncestorInTheList) {
  Fill(BrowsePage::Menu, true);
  EXPECT_THAT(Outline(Left()), ElementsAre("m_base +", "  m_orders"));
  Fill(BrowsePage::Window, true);
  // w_base is the first library's, whose descendant is w_dialog; w_Zeta descends from a system class.
  EXPECT_THAT(Outline(Left()), ElementsAre("w_Zeta", "w_alpha", "w_base +", "  w_dialog"));
  // The links stay for the run, and the flat view shows every object at the top.
  Fill(BrowsePage::Menu);
  EXPECT_THAT(Outline(Left()), ElementsAre("m_base +", "m_orders +"));
  Fill(BrowsePage::Menu, true);
  EXPECT_THAT(Outline(Left()), ElementsAre("m_base +", "  m_orders"));
  // Pages without a hierarchy stay flat.
  Fill(BrowsePage::Function, true);
  EXPECT_THAT(Outline(Left()), ElementsAre("f_calc +"));
}

TEST_F(ObjectListsTest, ClassesWhoseAncestorsFormACircleStayInTheHierarchy) {
  PutEntries(TestPath("second.kwl"), {{"w_loop.srw", Object("w_loop", "w_knot")},
                                      {"w_loop.win"},
                                      {"w_knot.srw", Object("w_knot", "w_loop")},
                                      {"w_knot.win"},
                                      {"w_tail.srw", Object("w_tail", "w_loop")},
                                      {"w_tail.win"}});
  Fill(BrowsePage::Window, true);
  // The walk up from w_knot finds the circle at w_loop, which becomes a root.
  EXPECT_THAT(Outline(Left()),
              ElementsAre("w_Zeta", "w_alpha", "w_base +", "  w_dialog", "w_loop +", "  w_knot", "  w_tail"));
}

TEST_F(ObjectListsTest, AnObjectExpandsToItsNestedObjectsWithoutTheBuiltInOnes) {
  Fill(BrowsePage::Window);
  Expand("w_dialog");
  // A window's "control" and "menuid" are left out; the tab holds a page of its own.
  EXPECT_THAT(Outline(Left()),
              ElementsAre("w_Zeta +", "w_alpha +", "w_base +", "w_dialog +", "  cb_ok", "  tab_1 +"));
  Expand("tab_1");
  EXPECT_THAT(Outline(Left()), ElementsAre("w_Zeta +", "w_alpha +", "w_base +", "w_dialog +", "  cb_ok",
                                           "  tab_1 +", "    tp_a"));
  // A window with nothing but the built-in members shows "< Empty List >", and only once.
  Expand("w_Zeta");
  Expand("w_Zeta");
  EXPECT_THAT(Outline(Left()), ElementsAre("w_Zeta +", "  < Empty List >", "w_alpha +", "w_base +",
                                           "w_dialog +", "  cb_ok", "  tab_1 +", "    tp_a"));
  const BrowseNode* control = BrowseNodeOf(Left(), Item(Left(), "cb_ok"));
  EXPECT_EQ(control->type, TypeOf("w_dialog", "cb_ok", kObjectKindWindow));
  EXPECT_EQ(control->kind, 0x4088);
}

TEST_F(ObjectListsTest, TheCategoriesOfAPageOpenAgainForTheNextObject) {
  Fill(BrowsePage::Menu);
  BrowseFillCategories(record_, multiTree_, BrowsePage::Menu);
  // Without a selection the categories have nothing to list.
  EXPECT_THAT(Outline(Right()), ElementsAre("Properties", "Events", "Functions", "External Functions",
                                            "Instance Variables", "Shared Variables", "Structures"));
  TreeView_SelectItem(Left(), Item(Left(), "m_base"));
  BrowseFillCategories(record_, multiTree_, BrowsePage::Menu);
  EXPECT_EQ(Outline(Right()).front(), "Properties +");
  EXPECT_EQ(BrowseGetItemImage(Right(), Item(Right(), "Structures")), 9);

  CategoryExpansionState expanded;
  EXPECT_FALSE(BrowseSaveExpandedCategories(Right(), expanded));
  for (const char* category : {"Events", "Structures"})
    TreeView_Expand(Right(), Item(Right(), category), TVE_EXPAND);
  EXPECT_TRUE(BrowseSaveExpandedCategories(Right(), expanded));
  TreeView_SelectItem(Left(), Item(Left(), "m_orders"));
  BrowseFillCategories(record_, multiTree_, BrowsePage::Menu);
  BrowseRestoreExpandedCategories(Right(), expanded);
  for (const char* category : {"Properties", "Events", "Structures"})
    EXPECT_EQ((TreeView_GetItemState(Right(), Item(Right(), category), TVIS_EXPANDED) & TVIS_EXPANDED) != 0,
              category != std::string_view("Properties"))
        << category;

  // "< Empty List >" is no object either.
  Fill(BrowsePage::Proxy);
  TreeView_SelectItem(Left(), TreeView_GetRoot(Left()));
  BrowseFillCategories(record_, multiTree_, BrowsePage::Proxy);
  EXPECT_THAT(Outline(Right()), ElementsAre("Properties", "Events", "Functions", "Instance Variables"));
}

TEST_F(ObjectListsTest, AShownObjectChoosesThePageOfItsOutermostObject) {
  struct Case {
    TypeId shown;
    int tab;
    std::size_t chain;
  };
  const TypeId dialog = TypeOf("w_dialog", "w_dialog", kObjectKindWindow);
  const Case cases[] = {
      {TypeOf("w_dialog", "tp_a", kObjectKindWindow), 2, 3},
      {TypeOf("w_dialog", "cb_ok", kObjectKindWindow), 2, 2},
      {TypeOf("m_base", "m_file", kObjectKindMenu), 3, 2},
      {TypeOf("f_calc", "f_calc", kObjectKindFunction), 5, 1},
      {TypeOf("s_point", "s_point", kObjectKindStructure), 0, 1},
      {kNoClass, 0, 0},
  };
  for (const Case& row : cases) {
    record_.shownObject = row.shown;
    EXPECT_EQ(BrowseTabForObject(record_), row.tab) << std::hex << row.shown;
    EXPECT_EQ(record_.enclosingChain.size(), row.chain) << std::hex << row.shown;
    EXPECT_EQ(record_.outermostClass, row.tab == 2 ? dialog
                                      : row.chain  ? record_.enclosingChain.back()
                                                   : kNoClass);
  }

  // The page then lists a placeholder for the shown object, of its outermost class.
  record_.shownObject = TypeOf("w_dialog", "cb_ok", kObjectKindWindow);
  BrowseTabForObject(record_);
  Fill(BrowsePage::Window);
  const BrowseNode* untitled = BrowseNodeOf(Left(), Item(Left(), "(Untitled)"));
  EXPECT_EQ(untitled->type, dialog);
  EXPECT_EQ(untitled->kind, kObjectKindWindow);
}

TEST_F(ObjectListsTest, NamesSortByTheirCharacterCodes) {
  const char* zeta = "Zeta";
  const char* alpha = "alpha";
  EXPECT_LT(KL_SortAlpha(&zeta, &alpha), 0);
  EXPECT_GT(KL_SortAlpha(&alpha, &zeta), 0);
  EXPECT_EQ(KL_SortAlpha(&alpha, &alpha), 0);
}

}  // namespace
