/*
 * Puts folders, libraries and workspaces into a live browser pane and reads back its rows, columns
 * and menus. Show opens a pane, creates the item with that pane's services and makes it the root;
 * Shown then gives one line per visible row, with a dot for each level below the root. Most tests
 * go on to change a library, a file flag or the open workspace, and check that the pane follows,
 * either after a Refresh or by itself. Menus of rows inside the tree are read through the
 * selection, with Selected.
 */
#include "base/date_text.h"
#include "base/files.h"
#include "base/host_string.h"
#include "base/paths.h"
#include "framework/provider.h"
#include "tests/framework/browser_test.h"
#include "tests/items/items_test.h"
#include "tests/support/screenshot.h"

namespace {

class ShownItems : public BrowserTest {
 protected:
  // The pane has to be open before the item is created, because the item is built from the site's
  // services. The root is handed back so that a test can ask it for its menu without selecting it.
  ItemPtr Show(BrowserKind kind, const std::string& path) {
    Open(kind);
    const ItemPtr root = CreateItemAt(site->services(), Location(kFileService, TestPath(path)).Url());
    EXPECT_EQ(browser()->SetRoot(root.get()), S_OK);
    return root;
  }

  void Expand(const std::string& label) const { TreeView_Expand(control(), Node(label), TVE_EXPAND); }

  ItemPtr Selected(const std::string& label) const {
    Select(label);
    // Throws when the selection is empty, so a label that selects nothing ends the test here.
    return site->SelectedItems().at(0);
  }

  /// Of the first node whose label starts so.
  std::string Label(const std::string& start) const {
    // Drops the leading dots before comparing, so ".app" is found by "app" at any depth. The
    // topmost match wins, and without a match the given start itself comes back.
    for (const std::string& line : Shown())
      if (const std::string label = line.substr(line.find_first_not_of('.')); label.starts_with(start))
        return label;
    return start;
  }

  // Only main.kwl is given entries; base.kwl is merely named in the target's library list and
  // still gets a row in the tree.
  void OpenSales() {
    MakeLibrary("app\\main.kwl", Compiled({"w_main.win", "app.apl"}));
    MakeFile("web\\index.jsp");
    OpenWorkspace(MakeWorkspace("sales.kww", {MakeTarget("app\\app.kwt", {"app\\main.kwl", "app\\base.kwl"}),
                                              MakeWebTarget("web\\site.kwt")}));
  }
};

TEST_F(ShownItems, AFolderShowsEveryKindOfItem) {
  MakeFolder("w\\sub");
  for (const char* file : {"w\\a.txt", "w\\b.kww", "w\\c.kwt"}) MakeFile(file);
  // The entries are given out of order on purpose. The rows come grouped by kind, and by name
  // within a kind: w_b is listed before w_a here but shown after it. Files follow the same idea,
  // as a.txt comes last, behind the workspace, the target and the library.
  MakeLibrary("w\\d.kwl", Compiled({"w_b.win", "w_a.win", "u.udo", "s.str", "q.qry", "x.xxy", "j.jjj",
                                    "p.pip", "m.men", "f.fun", "d.rpo", "a.apl"}));
  Show(BrowserKind::Tree, "w");
  Expand("d.kwl");
  SaveScreenshot(site->window(), "Folder tree");
  EXPECT_THAT(Shown(), ElementsAre("w", ".sub", ".b.kww", ".c.kwt", ".d.kwl", "..a", "..d", "..f", "..m",
                                   "..p", "..j", "..x", "..q", "..s", "..u", "..w_a", "..w_b", ".a.txt"));
}

TEST_F(ShownItems, AListShowsTheColumnsOfEntriesAndGoesUpToTheComputer) {
  constexpr std::int32_t kTime = 1'000'000'000;
  // The clock is fixed before the library is made, so that the modification date of its entries is
  // known.
  host::host_SetClock(kTime);
  MakeLibrary("a.kwl", Compiled({"w_main.win", "f_sum.fun"}, "Adds (a) & (b)"));
  Show(BrowserKind::DetailList, "a.kwl");
  // Four fields describe one column, so these sixteen give columns 0 to 3. Shown(1), Shown(2) and
  // Shown(3) below read the date, the size and the comment.
  UB_SetProperty(
      browser(), property::kColumnLayout,
      "Name,string,tna,Label,Date,date,a,Modification Date,Size,numeric,a,Size,Note,string,a,Comment,");
  browser()->Refresh();
  SaveScreenshot(site->window(), "Library list");
  EXPECT_THAT(Shown(), ElementsAre("f_sum", "w_main"));
  EXPECT_THAT(Shown(1), testing::Each(Lib_FormatDateMask(kTime)));
  EXPECT_THAT(Shown(2), testing::Each("8"));
  EXPECT_THAT(Shown(3), testing::Each("Adds (a) & (b)"));

  // Twenty steps are the limit, so that a browser that could always go up would fail the test and
  // not hang it.
  for (int level = 0; level < 20 && FetchValue(browser(), &IUB_Browser::CanGoUp); ++level) browser()->Up();
  EXPECT_EQ(TypeOf(Fetch(browser(), &IUB_Browser::GetRoot).get()), "Computer");
  SaveScreenshot(site->window(), "Computer list");
  // Going up moves the root of the browser but not the current directory.
  EXPECT_EQ(CurrentDirectory(), TestPath());
}

TEST_F(ShownItems, EveryShowingListsTheLibraryAsItIsThen) {
  MakeLibrary("w\\d.kwl", Compiled({"w_a.win"}));
  Show(BrowserKind::Tree, "w");
  Expand("d.kwl");
  // Changes the library behind the pane while its node is open. Refresh has to read the entries
  // again and keep the node expanded, or the new rows would not be seen.
  PutEntries("w\\d.kwl", {{"w_b.win", "compiled"}, {"f.fun", "compiled"}});
  browser()->Refresh();
  EXPECT_THAT(Shown(), ElementsAre("w", ".d.kwl", "..f", "..w_a", "..w_b"));

  Show(BrowserKind::List, "w\\d.kwl");
  PutEntries("w\\d.kwl", {{"m.men", "compiled"}});
  browser()->Refresh();
  EXPECT_THAT(Shown(), ElementsAre("f", "m", "w_a", "w_b"));
}

using DoubleByteLists = ShownItems;

// The alias gives these tests a suite name of their own on the same fixture, so they can be
// selected apart from the rest, which do not ask for a double-byte code page.
TEST_F(DoubleByteLists, FitTheirColumnsAsTheControlFitsThem) {
  ASSERT_TRUE(UB_IsMultiByte()) << "runs under a double-byte code page";
  // Few wide characters against many narrow ones.
  std::string wide, katakana;
  // Six passes make 24 bytes of wide and 12 of katakana, against 40 bytes of the letter i. The
  // longest text in bytes need not be the widest one on the screen, so a width derived from byte
  // counts could differ from the control's.
  for (int count = 0; count < 6; ++count) wide += "\x8a\xbf\x8e\x9a", katakana += "\x83\x41";
  MakeLibrary("a.kwl", Compiled({wide + ".win", std::string(40, 'i') + ".win", katakana + ".win"}));
  Show(BrowserKind::DetailList, "a.kwl");
  UB_SetProperty(browser(), property::kColumnLayout, "Object,string,tna,Label,");
  browser()->Refresh();
  // Read before LVSCW_AUTOSIZE replaces it with the width that the control measures for itself.
  const int fitted = ListView_GetColumnWidth(control(), 0);
  ListView_SetColumnWidth(control(), 0, LVSCW_AUTOSIZE);
  EXPECT_EQ(fitted, ListView_GetColumnWidth(control(), 0));
}

TEST_F(ShownItems, TheWorkspaceTreeLeadsFromTargetsToEntries) {
  OpenSales();
  const ItemPtr workspace = Show(BrowserKind::Tree, "sales.kww");
  // Both labels are read while the targets are still collapsed. Once they are open, the entry
  // "app" and the file site.kwt begin with the same text.
  const std::string app = Label("app");
  const std::string web = Label("site");
  Expand(app);
  // Comes after the target is expanded, because the library has no row until then.
  Expand(Label("main.kwl"));
  Expand(web);
  SaveScreenshot(site->window(), "Workspace tree");
  const std::string folder = " (" + TestPath("app") + ")";
  EXPECT_THAT(Shown(),
              ElementsAre("sales (" + TestPath() + ")", "." + app, "..main.kwl" + folder, "...app",
                          "...w_main", "..base.kwl" + folder, "." + web, "..site.kwt", "..index.jsp"));

  EXPECT_EQ(MenuOf(workspace),
            "New | Add Target, Open Workspace | Incremental Build, Full Build, Deploy, Debug, Run | Close | "
            "Show | Properties");
  EXPECT_EQ(
      MenuOf(Selected(app)),
      "New | Search, Incremental Build, Full Build, Migrate, Deploy, Debug, Run | Remove Target | Show | "
      "Properties");
  EXPECT_EQ(
      MenuOf(Selected(web)),
      "New, New Folder | Import Files, Import Folder | Incremental Build, Full Build, Deploy, Debug, Run | "
      "Remove Target | Show | Properties");

  // Removing a target would change the workspace file, and the command is bracketed once that file
  // is read-only.
  SetReadOnly(TestPath("sales.kww"), true);
  EXPECT_THAT(MenuOf(Selected(app)), testing::HasSubstr("(Remove Target)"));
}

TEST_F(ShownItems, TheWorkspaceItemFollowsTheOpenWorkspace) {
  Show(BrowserKind::Tree, "any.kww");
  EXPECT_THAT(Shown(), ElementsAre("(No Workspace)"));
  OpenSales();
  // No Refresh is called in this test: the item has to notice by itself that a workspace was
  // opened or closed. It shows the open workspace although its own location says any.kww. The
  // three rows are the workspace and its two targets.
  EXPECT_THAT(Shown(), ElementsAre(testing::StartsWith("sales ("), testing::_, testing::_));
  host::CloseWorkspace();
  EXPECT_THAT(Shown(), ElementsAre("(No Workspace)"));
}

TEST_F(ShownItems, AReadOnlyWorkspaceRefusesChanges) {
  OpenSales();
  Open(BrowserKind::Tree);
  const ItemPtr item = CreateItemAt(site->services(), Location(kFileService, "any.kww").Url());
  const auto isRefused = [&] {
    // Starts as FALSE, so an item that leaves the value alone counts as not refusing.
    BOOL refused = FALSE;
    Query<IUB_BrowserEvents>(item)->OnNotify(Event::WorkspaceChanged, nullptr, &refused);
    return refused;
  };
  EXPECT_FALSE(isRefused());

  SetReadOnly(TestPath("sales.kww"), true);
  ExpectMessage("sales.kww is readonly");
  EXPECT_TRUE(isRefused());
  // Expected a second time because the broadcast brings up a message of its own. It is the sign
  // that the event reaches the item through the services as well as by the direct call above.
  ExpectMessage("sales.kww is readonly");
  Broadcast(services(), Event::WorkspaceChanged);
}

TEST_F(ShownItems, SeveralSelectedLibrariesShareAShorterMenu) {
  MakeLibrary("w\\a.kwl");
  MakeLibrary("w\\b.kwl");
  Show(BrowserKind::DetailList, "w");
  // The folder holds just the two libraries, so both are selected. The menu is read from the first
  // item but follows the whole selection, and lacks commands such as Optimize that a single
  // library has.
  browser()->SelectAll();
  EXPECT_EQ(MenuOf(site->SelectedItems().at(0)),
            "Delete, Remove Library, Search | Import | Show | Properties");
}

}  // namespace
