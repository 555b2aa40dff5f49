#include "api/command_ids.h"
#include "base/workspace_targets.h"
#include "tests/framework/browser_test.h"

using testing::ElementsAre;
using testing::IsEmpty;

class TreeBrowserTest : public BrowserTest {
 protected:
  TreeBrowserTest() { Open(BrowserKind::Tree, *drive); }

  void Expand(const std::string& label, UINT action = TVE_EXPAND) const {
    SendPointer(control(), TVM_EXPAND, action, Node(label));
  }

  TVITEMA NodeState(const std::string& label) const {
    TVITEMA item{.mask = TVIF_STATE | TVIF_CHILDREN, .hItem = Node(label), .stateMask = TVIS_STATEIMAGEMASK};
    SendPointer(control(), TVM_GETITEMA, 0, &item);
    return item;
  }
};

TEST_F(TreeBrowserTest, SortsByKindAndNameButKeepsTheOrderOfALibrary) {
  apps.Add(IDS_TYPE_FORM, "z_form");
  apps.AddFile("b.ini");
  apps.Add(IDS_TYPE_FORM, "A_form");
  apps.Add(IDS_TYPE_TARGETS, "x.kwt");
  Expand("apps");
  Expand("main.kwl");
  EXPECT_THAT(Shown(), ElementsAre("Q:", ".apps", "..old", "..x.kwt", "..main.kwl", "...m_file", "...w_main",
                                   "...w_about", "..A_form", "..b.ini", "..z_form", ".docs", ".readme.txt"));
}

TEST_F(TreeBrowserTest, NavigatesThroughFoldersThatAreNotOpenYet) {
  EXPECT_EQ(NavigateTo(aboutWindow), S_OK);
  EXPECT_THAT(Selection(), ElementsAre("w_about"));
  ItemPtr parent;
  browser()->GetParentItem(site->SelectedItems().at(0).get(), parent.put());
  EXPECT_EQ(LabelOf(parent.get()), "main.kwl");

  Thing gone = notes;
  gone.location.Set(part::kPath, "Q:\\apps\\old\\gone.txt");
  EXPECT_EQ(NavigateTo(gone), E_FAIL);
  EXPECT_THAT(Selection(), ElementsAre("w_about"));
}

TEST_F(TreeBrowserTest, NavigatesToTheObjectOfTheLibraryThatIsNamed) {
  Thing& namesake = docs.AddLibrary("copy.kwl").AddWindow("w_main");
  NavigateTo(mainWindow);
  browser()->NavigateToObject(UB_MakeString(namesake.location.Url()).get(), FALSE);
  EXPECT_EQ(UrlOf(site->SelectedItems().at(0).get()), namesake.Url());
}

TEST_F(TreeBrowserTest, RefreshKeepsWhatWasOpenAndSelected) {
  NavigateTo(notes);
  Expand("docs");
  Expand("docs", TVE_COLLAPSE);
  old.AddFile("added.txt");
  readme.Remove();
  listener->heard.clear();

  browser()->Refresh();
  EXPECT_THAT(Shown(),
              ElementsAre("Q:", ".apps", "..old", "...added.txt", "...notes.txt", "..main.kwl", ".docs"));
  EXPECT_THAT(Selection(), ElementsAre("notes.txt"));
  EXPECT_THAT(listener->LabelsOf(Event::TreeSelectionChanged), IsEmpty());
}

TEST_F(TreeBrowserTest, ADoubleClickTogglesAFolderButDoesNotReadAnEntry) {
  mainWindow.AddFile("cb_ok");
  DoubleClick("docs");
  EXPECT_THAT(Shown(), testing::Contains("..a.txt"));
  DoubleClick("docs");
  EXPECT_THAT(Shown(), testing::Not(testing::Contains("..a.txt")));

  NavigateTo(mainWindow);
  const Texts before = Shown();
  DoubleClick("w_main");
  EXPECT_EQ(Shown(), before);
  Expand("old");
  EXPECT_THAT(Shown(), testing::Contains("...notes.txt"));
}

TEST_F(TreeBrowserTest, ANodeWithNothingToShowLosesItsButton) {
  SetOptions("Folders,None,*,Folders;");
  EXPECT_EQ(NodeState("docs").cChildren, 1);
  Expand("docs");
  EXPECT_EQ(NodeState("docs").cChildren, 0);

  apps.children.clear();
  host::MarkItemsChanged();
  for (const auto registry = GetService<IUB_ItemSinkRegistry>(site->services());
       registry->OnIdle(0) != S_OK;) {
  }
  EXPECT_EQ(NodeState("apps").cChildren, 0);
}

TEST_F(TreeBrowserTest, ShowsStateImages) {
  fileA.stateImage = 14;
  Expand("docs");
  EXPECT_EQ(NodeState("a.txt").state & TVIS_STATEIMAGEMASK, UINT{INDEXTOSTATEIMAGEMASK(14)});
  EXPECT_EQ(NodeState("b.txt").state & TVIS_STATEIMAGEMASK, 0u);
  EXPECT_EQ(ImageList_GetImageCount(TreeView_GetImageList(control(), TVSIL_STATE)), 15);
}

TEST_F(TreeBrowserTest, ADragHidesSelectionChangesAndEndsOnTheDraggedItem) {
  Select("apps");
  listener->heard.clear();
  listener->Once(Event::TreeBeginDrag, [&] {
    browser()->ClearSelection();
    browser()->NavigateToItem(site->ItemOf(docs).get());
    EXPECT_THAT(Selection(), ElementsAre("docs"));
    browser()->ClearSelection();
  });
  BeginDrag("apps");
  EXPECT_THAT(Selection(), ElementsAre("apps"));

  UB_SetIntProperty(browser(), property::kEnableNotifications, FALSE);
  BeginDrag("apps");
  UB_SetIntProperty(browser(), property::kEnableNotifications, TRUE);
  Select("readme.txt");
  EXPECT_THAT(listener->LabelsOf(Event::TreeSelectionChanged), ElementsAre("readme.txt"));
}

TEST_F(TreeBrowserTest, MakesTheSelectedItemTheRoot) {
  Select("docs");
  Command(ID_SET_AS_ROOT);
  EXPECT_THAT(Shown(), ElementsAre("docs", ".a.txt", ".b.txt"));
}

class WorkspaceTreeTest : public TreeBrowserTest {
 protected:
  WorkspaceTreeTest() {
    OpenWorkspace(MakeWorkspace("shop.kww", {first, second}));
    site->SetRoot(drive->Add(IDS_TYPE_WORKSPACES, "bogus.kww"));
  }

  UB_InterfacePtr<IUB_Workspace> workspace() const { return GetService<IUB_Workspace>(site->services()); }
  std::string DisplayName(const std::string& target) const {
    return FetchText(Query<IUB_TargetInfo>(FindTarget(workspace().get(), target)),
                     &IUB_TargetInfo::GetDisplayName);
  }

  const std::string first = MakeTarget("zeta.kwt", {"zeta.kwl"});
  const std::string second = MakeTarget("alpha.kwt", {"alpha.kwl"});
};

TEST_F(WorkspaceTreeTest, AnyWorkspaceRootStandsForTheOpenOne) {
  const std::string name =
      FetchText(Query<IUB_WorkspaceInfo>(workspace()), &IUB_WorkspaceInfo::GetDisplayName);
  EXPECT_THAT(Shown(), ElementsAre(name, '.' + DisplayName(first), '.' + DisplayName(second)));
  BOOL rooted = FALSE;
  Fire(Event::IsRootedAtWorkspace, &rooted);
  EXPECT_TRUE(rooted);

  host::CloseWorkspace();
  browser()->Refresh();
  EXPECT_THAT(Shown(), ElementsAre("(No Workspace)"));
}

TEST_F(WorkspaceTreeTest, AClickMakesItsTargetCurrent) {
  for (const std::string& target : {second, first}) {
    Click(DisplayName(target));
    EXPECT_EQ(
        FetchText(Fetch(workspace(), &IUB_Workspace::GetCurrentTarget), &IUB_WorkspaceTarget::GetFileName),
        target);
  }
}

TEST_F(WorkspaceTreeTest, TellsTheEnvironmentOfTheSelectionsTarget) {
  Thing& target = docs.Add(IDS_TYPE_TARGETS, "target");
  target.location.Set(part::kPath, second);
  target.AddFolder("pages");
  site->SetRoot(target);

  Select("pages");
  EXPECT_EQ(listener->selectionEnvironment, &TargetEnvironment(second));
  Select("target");
  EXPECT_EQ(listener->selectionEnvironment, nullptr);
}
