#include "framework/options/browse_options.h"
#include "framework/options/default_options.h"
#include "framework/pane_texts.h"
#include "framework/provider.h"
#include "tests/framework/browser_test.h"

using testing::ElementsAre;
using testing::HasSubstr;

using BrowseOptionsTest = EnvironmentTest;

TEST_F(BrowseOptionsTest, KeepsTheRecordsBeforeTheFirstBadOne) {
  const std::pair<const char*, Texts> cases[] = {
      {"A,None,*;\nB,root,x*,,C,;", {"A", "B"}},
      {"A,None,*;B,None,*", {"A"}},
      {"A,None,*;B,Maybe,*;C,None,*;", {"A"}},
      {"A,None,*;\r\nB,None,*;", {"A"}},
      {"A,None,*;B,None,[;C,None,*;", {"A"}},
      {"A,None;B,None,*;", {}},
      {";", {}},
      {"", {}},
  };
  for (const auto& [text, types] : cases) {
    BrowseOptionTables options;
    EXPECT_EQ(options.Load(text), !types.empty()) << text;
    EXPECT_EQ(options.Types(), types) << text;
  }
}

TEST_F(BrowseOptionsTest, AnOverrideKeepsThePatternAndSwitchesAtOnce) {
  BrowseOptionTables options;
  options.Load("Targets,None,a*,Folders;");
  options.AddOverride("Targets", {"Libraries"});
  EXPECT_FALSE(options.MatchesName("Targets", "ba"));
  options.ShowCategory("Targets", "Libraries", false);
  EXPECT_FALSE(options.IsCategoryShown("Targets", "Libraries"));
  EXPECT_TRUE(options.IsCategoryShown("Targets", "Workspaces"));
}

TEST_F(BrowseOptionsTest, TheDefaultTextFollowsTheIncludeOptions) {
  PainterStateBlock state{};
  EXPECT_EQ(UB_BuildDefaultBrowseOptions(state),
            "Library,None,*,^Containing Folder,Forms;Workspaces,None,*,^Containing Folder,;"
            "Targets,None,*,^Containing Folder,;Folders,None,*,^Containing Folder,;"
            "Drive,None,*,^Containing Folder,;");

  state.IncludeApplications = state.IncludeProjects = state.IncludeRecordpanes = state.IncludeFunctions =
      TRUE;
  state.IncludeMenus = state.IncludePipeLines = state.IncludeQueries = state.IncludeStructures = TRUE;
  state.IncludeUserObjects = state.IncludeProxys = state.IncludeWindows = state.IncludeFolders = TRUE;
  state.IncludeWorkspaces = state.IncludeTargets = state.IncludeLibrarys = state.IncludeFiles = TRUE;
  const std::string everything = UB_BuildDefaultBrowseOptions(state);
  EXPECT_EQ(everything.size(), 1038u);

  for (std::string unusable : {"a,b", "a;b", "a\nb", "["}) {
    state.nameFilter = unusable.data();
    EXPECT_EQ(UB_BuildDefaultBrowseOptions(state), everything) << unusable;
  }
  std::string pattern = "w_*";
  state.nameFilter = pattern.data();
  EXPECT_THAT(UB_BuildDefaultBrowseOptions(state),
              HasSubstr(";Window,None,w_*,^Containing Libraries,Browse Categories;Workspaces,None,*,"));
}

TEST(PaneState, ReadsWhatWasWrittenAndStopsAtDamage) {
  const Texts fields{"file:///C:\\a]b[1]", "", "0,tna,"};
  EXPECT_EQ(ReadPaneState(WritePaneState(fields)), fields);
  EXPECT_THAT(ReadPaneState("[root][cut"), ElementsAre("root"));
  EXPECT_THAT(ReadPaneState("][]"), ElementsAre("", ""));
  for (const char* damaged : {"", "[", "[root]junk"}) EXPECT_THAT(ReadPaneState(damaged), ElementsAre());
  EXPECT_EQ(View_CutStateField("xabc]def"), "abc");
  EXPECT_EQ(View_CutStateField("[]"), "");
}

TEST_F(BrowserTest, APaneIsTitledAfterItsRoot) {
  const std::tuple<UINT, const char*, const char*, const char*> cases[] = {
      {IDS_TYPE_COMPUTER, "My Computer", "", "My Computer"},
      {IDS_TYPE_DRIVE, "Disk (C:)", "C:\\", "C:\\"},
      {IDS_TYPE_FOLDERS, "dir", "C:\\dir", "dir in C:\\"},
      {IDS_TYPE_FOLDERS, "", "C:\\dir\\sub", "C:\\dir"},
      {IDS_TYPE_WORKSPACES, "app", "C:\\work\\app.kww", "C:\\work\\app"},
      {IDS_TYPE_WORKSPACES, "(No Workspace)", "(No Workspace)", "(No Workspace)"},
  };
  for (const auto& [typeId, label, path, title] : cases) {
    Thing& root = drive->Add(typeId, label);
    root.location = Location(kFileService, path);
    EXPECT_EQ(UB_GetItemTitle(Make<ThingItem>(nullptr, root).get())->title, title);
  }
  EXPECT_FALSE(UB_GetItemTitle(nullptr));
}

TEST_F(BrowserTest, LeavesAProviderManagerInItsContainer) {
  Open(BrowserKind::Tree);
  EXPECT_EQ(TypeOf(CreateItemAt(site->services(), "file://?type=Computer").get()), "Computer");
  EXPECT_FALSE(CreateItemAt(site->services(), "gopher://?type=Computer"));
  EXPECT_FALSE(CreateItemAt(site->services(), "no location"));
}

TEST_F(BrowserTest, IsNotCreatedWithoutAParentOrForAnUnknownInterface) {
  const ServiceScope scope(sys_GetEnvironment()->services);
  void* made = this;
  EXPECT_EQ(KL_CreateTreeBrowser(scope.get(), IUB_Item::kIid, GetDesktopWindow(), &made), E_NOINTERFACE);
  EXPECT_EQ(made, nullptr);
  EXPECT_EQ(KL_CreateListBrowser(scope.get(), IUB_Browser::kIid, nullptr, FALSE, &made), E_FAIL);
  EXPECT_EQ(made, nullptr);
}
