/*
 * Drives LibraryLocationDialog over a browser pane that shows the folder "w", then checks which
 * root the browser has. Run is the way in for every test: it opens the pane if there is none,
 * registers a script for the dialog and blocks in DoModal while the script works the controls.
 * Choices, Choose and BrowseFrom are scripts on top of Run. The pane survives from one Run to the
 * next, so the root and the current directory left by one choice are the starting point of the
 * following one.
 */
#include "base/paths.h"
#include "framework/item_kinds.h"
#include "items/dialogs/set_root_dialog.h"
#include "resources/items/item_ids.h"
#include "tests/framework/browser_test.h"
#include "tests/items/items_test.h"

namespace {

using testing::_;

class SetRoot : public BrowserTest {
 protected:
  // The tests rely on this shape: "sub" holds one folder, one library and one file that is
  // neither.
  SetRoot() {
    MakeFolder("w\\sub\\inner");
    MakeFile("w\\sub\\a.txt");
    MakeLibrary("w\\sub\\a.kwl");
  }

  INT_PTR Run(std::function<void(DialogDriver&)> script) {
    // A pane that the test has opened itself is kept, and so is its root. A test that needs
    // another kind of pane resets the site and opens its own before it calls Run.
    if (!site) OpenFolder(BrowserKind::DetailList, TestPath("w"));
    // Registered first, because DoModal does not return until the dialog has ended.
    ExpectDialog(std::move(script));
    return LibraryLocationDialog(site->window(), site->services(), browser()).DoModal();
  }

  Texts Choices() {
    Texts choices;
    Run([&](DialogDriver& dialog) { choices = dialog.Lines(IDC_ROOT_CHOICES); });
    return choices;
  }

  // An empty path means that the choice takes none, and then the Path field must be disabled; with
  // a path it must be enabled.
  void Choose(const std::string& choice, const std::string& path = {}) {
    EXPECT_EQ(IDOK, Run([&](DialogDriver& dialog) {
                dialog.Select(IDC_ROOT_CHOICES, choice);
                EXPECT_EQ(dialog.IsEnabled(IDC_ROOT_PATH), !path.empty());
                if (!path.empty()) dialog.SetText(IDC_ROOT_PATH, path);
                dialog.Click(IDOK);
              }));
  }

  /// What the Path field holds after Browse for a directory.
  std::string BrowseFrom(const std::string& path, std::function<void(DialogDriver&, HWND tree)> script) {
    std::string result;
    Run([&](DialogDriver& dialog) {
      dialog.Select(IDC_ROOT_CHOICES, "Directory");
      dialog.SetText(IDC_ROOT_PATH, path);
      // The inner script is registered before the click, since the click returns only after the
      // directory dialog has closed. Focus is expected to start in the tree, which is how the
      // script gets its handle.
      ExpectDialog([&](DialogDriver& browse) { script(browse, GetFocus()); });
      dialog.Click(IDC_ROOT_BROWSE);
      result = dialog.Text(IDC_ROOT_PATH);
    });
    return result;
  }

  ItemPtr Root() const { return Fetch(browser(), &IUB_Browser::GetRoot); }
};

TEST_F(SetRoot, OffersWhatThePaneAndTheEnvironmentAllow) {
  // The first choice is left open by the wildcard. In a list pane without an open application the
  // last choice is "Up One Level"; the tree pane below offers "Current Selection" in its place.
  EXPECT_THAT(Choices(), ElementsAre(_, "Current Workspace", "Directory", "Library", "Up One Level"));

  site.reset();
  host::OpenApplication("app", {MakeLibrary("app.kwl")});
  OpenFolder(BrowserKind::Tree, TestPath("w"));
  Select("sub");
  EXPECT_THAT(Choices(), ElementsAre(_, "Library List", "Directory", "Library", "Current Selection"));
  Choose("Current Selection");
  EXPECT_EQ(RootLabel(), "sub");
  Choose("Library List");
  EXPECT_EQ(RootLabel(), "Library List");
}

TEST_F(SetRoot, GivesTheBrowserTheChosenRoot) {
  Choose("Directory", "w\\sub\\");
  EXPECT_EQ(UB_GetItemPath(Root().get()), TestPath("w\\sub"));
  EXPECT_EQ(CurrentDirectory(), TestPath("w\\sub"));
  // A bare file name is enough here because the step before made w\sub the current directory. The
  // order of these choices matters: "Up One Level" in turn starts from this library and arrives at
  // "sub".
  Choose("Library", "a.kwl");
  EXPECT_EQ(UB_GetItemPath(Root().get()), TestPath("w\\sub\\a.kwl"));
  Choose("Up One Level");
  EXPECT_EQ(RootLabel(), "sub");
  Choose("Current Workspace");
  EXPECT_EQ(RootLabel(), "(No Workspace)");

  // The script selects nothing, so the double click takes the choice that the dialog starts with,
  // which leads to the computer.
  EXPECT_EQ(IDOK, Run([](DialogDriver& dialog) {
              SendMessageA(dialog.hwnd(), WM_COMMAND, MAKEWPARAM(IDC_ROOT_CHOICES, LBN_DBLCLK), 0);
            }));
  EXPECT_EQ(TypeOf(Root().get()), "Computer");
}

TEST_F(SetRoot, StaysOpenForAPathThatDoesNotExist) {
  const std::tuple<std::string, std::string, std::string> cases[] = {
      {"Directory", "", "The directory specified does not exist."},
      {"Directory", "w\\sub\\a.txt", "The directory specified does not exist."},
      {"Library", "", "The library specified does not exist."},
      {"Library", "gone.kwl", "The library specified does not exist."},
  };
  // One dialog goes through all the cases, so each refusal must leave it open for the next. Had
  // any OK been accepted, Run would give IDOK and not IDCANCEL.
  EXPECT_EQ(IDCANCEL, Run([&](DialogDriver& dialog) {
              for (const auto& [choice, path, message] : cases) {
                dialog.Select(IDC_ROOT_CHOICES, choice);
                dialog.SetText(IDC_ROOT_PATH, path);
                ExpectMessage(message);
                dialog.Click(IDOK);
              }
            }));
  EXPECT_EQ(RootLabel(), "w");
}

TEST_F(SetRoot, BrowsesForALibrary) {
  Run([](DialogDriver& dialog) {
    dialog.Select(IDC_ROOT_CHOICES, "Library");
    ExpectFileChooser({"w\\sub\\a.kwl"});
    dialog.Click(IDC_ROOT_BROWSE);
    EXPECT_EQ(dialog.Text(IDC_ROOT_PATH), TestPath("w\\sub\\a.kwl"));
  });
}

TEST_F(SetRoot, BrowsesATreeOfFoldersThatThePaneDoesNotHear) {
  const std::string chosen = BrowseFrom("w\\sub", [&](DialogDriver& browse, HWND tree) {
    // Cleared here so that only the expanding and selecting below can be heard.
    listener->heard.clear();
    TreeView_Expand(tree, TreeView_GetSelection(tree), TVE_EXPAND);
    const HTREEITEM inner = TreeView_GetChild(tree, TreeView_GetSelection(tree));
    // "sub" also holds a.txt and a.kwl, so an only child proves that the tree lists folders and
    // nothing else.
    EXPECT_FALSE(TreeView_GetNextSibling(tree, inner));
    TreeView_SelectItem(tree, inner);
    EXPECT_THAT(listener->heard, IsEmpty());
    browse.Screenshot();
    browse.Click(IDOK);
  });
  EXPECT_EQ(chosen, TestPath("w\\sub\\inner"));
  EXPECT_EQ(CurrentDirectory(), chosen);
  EXPECT_EQ(GetService<IUB_Notifier>(site->services()).get(), site->notifier());
}

TEST_F(SetRoot, TheComputerIsNoDirectory) {
  const std::string path = BrowseFrom("w", [](DialogDriver& browse, HWND tree) {
    // The tab order wraps from Cancel round to the window that hosts the tree.
    EXPECT_EQ(GetNextDlgTabItem(browse.hwnd(), browse.Control(IDCANCEL), FALSE), GetParent(tree));
    TreeView_SelectItem(tree, TreeView_GetRoot(tree));
    browse.Click(IDOK);
  });
  // The field keeps the relative "w" as it was typed. An accepted directory would have come back
  // as a full path, as in the double-click test below.
  EXPECT_EQ(path, "w");
  EXPECT_EQ(CurrentDirectory(), TestPath());
}

TEST_F(SetRoot, ADoubleClickTakesTheDirectory) {
  const std::string path = BrowseFrom("w", [](DialogDriver&, HWND tree) {
    RECT label;
    TreeView_GetItemRect(tree, TreeView_GetSelection(tree), &label, TRUE);
    POINT cursor{label.left + 2, label.top + 2};
    // Packed before ClientToScreen overwrites the point: the message carries client coordinates,
    // the cursor needs screen ones. With a label at (40, 3) the message says (42, 5), and the
    // cursor is set to the same spot on the screen.
    const LPARAM position = MAKELPARAM(cursor.x, cursor.y);
    ClientToScreen(tree, &cursor);
    SetCursorPos(cursor.x, cursor.y);
    SendMessageA(tree, WM_LBUTTONDBLCLK, MK_LBUTTON, position);
  });
  EXPECT_EQ(path, TestPath("w"));
}

}  // namespace
