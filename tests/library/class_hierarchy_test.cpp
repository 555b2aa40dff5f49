/*
 * Runs the class browser in two forms and checks the tree it shows and the choice it reports. One
 * form is reached from the inherit dialog or through BrowseClassDialog, and fills an ObjDlgResult;
 * the other is the template in VIDUV90.dll, started with KL_BrowseClassDlgProc and an
 * ObjDlgContext. The fixture supplies two libraries whose windows inherit across the library
 * border, plus two user objects that form a circle. TreeLines turns the tree into paths such as
 * "w_base/w_sheet/w_grid", so one comparison covers names, nesting and order. The dialogs are
 * modal, so each script is registered before the call that opens its dialog.
 */
#include "host/viduv90/dialogs/class_browser_ids.h"
#include "host/vizi90/controls.h"
#include "library/dialogs/objects/class_hierarchy_dialog.h"
#include "library/dialogs/objects/inherit_dialog.h"
#include "resources/library/object_dialog_ids.h"
#include "tests/library/library_test.h"
#include "tests/support/tree_lines.h"

namespace {

using testing::IsSupersetOf;

// The smallest source that names an ancestor; for w_sheet it begins "global type w_sheet from
// w_base".
std::string Source(const std::string& name, const std::string& ancestor) {
  return Format("global type %s from %s\r\nend type\r\n", name, ancestor);
}

class ClassHierarchyTest : public EnvironmentTest {
 protected:
  // Each class becomes two entries, so {"beta", "w_base"} gives beta.srw, whose source names the
  // ancestor, and a beta.win without content of its own.
  static std::vector<TestEntry> Windows(const std::vector<std::pair<std::string, std::string>>& classes) {
    std::vector<TestEntry> entries;
    for (const auto& [name, ancestor] : classes) {
      entries.push_back({name + ".srw", Source(name, ancestor)});
      entries.push_back({name + ".win"});
    }
    return entries;
  }

  /// Runs the class dialog from the inherit dialog's Browse button.
  ObjDlgResult InheritThroughBrowse(std::function<void(DialogDriver&, HWND opener)> script) {
    // Two scripts are nested: the outer one clicks Browse, and that click returns only when the
    // class dialog has closed. Nothing is clicked afterwards, so a choice made in the class dialog
    // has to finish the inherit dialog too.
    ExpectDialog([&](DialogDriver& inherit) {
      ExpectDialog([&](DialogDriver& classes) { script(classes, inherit.hwnd()); });
      inherit.Click(IDC_BROWSE);
    });
    ObjDlgResult result;
    // The returned pointer is followed at once, so the caller gets a copy and nothing that refers
    // to the local result.
    return *KL_InheritObjectDlg(&result, &app, ObjectKind::Window, frame());
  }

  /// And two user objects that name each other as ancestor.
  static std::vector<TestEntry> WithACircle(std::vector<TestEntry> entries) {
    // Neither class leads up to a built-in type, so a walk from ancestor to ancestor would never
    // end. The tree has to break the circle somewhere and still show both.
    for (const auto& [name, ancestor] : {std::pair("u_ping", "u_pong"), std::pair("u_pong", "u_ping")}) {
      entries.push_back({std::string(name) + ".sru", Source(name, ancestor)});
      entries.push_back({std::string(name) + ".udo"});
    }
    return entries;
  }

  // The order of these members matters: `app` is initialized from `base` and `sheets`, and members
  // are initialized in the order of their declaration. "beta" comes before "Alpha" here, which the
  // sorted tree must turn round.
  const std::string base = MakeLibrary(
      "base.kwl", WithACircle(Windows({{"w_base", "window"}, {"beta", "w_base"}, {"Alpha", "w_base"}})));
  // w_sheet has its ancestor in the other library. w_plain writes "Window" with a capital, and
  // must still be taken for a child of "window".
  const std::string sheets = MakeLibrary(
      "sheets.kwl", Windows({{"w_sheet", "w_base"}, {"w_grid", "w_sheet"}, {"w_plain", "Window"}}));
  IUB_Environment& app = OpenTarget({base, sheets});
};

TEST_F(ClassHierarchyTest, ShowsTheInheritanceAndInheritsFromTheChosenClass) {
  const ObjDlgResult result = InheritThroughBrowse([&](DialogDriver& classes, HWND opener) {
    EXPECT_EQ(classes.Title(), "Window Class Browser");
    EXPECT_EQ(classes.Text(IDC_ENTRY_LABEL), "&Windows:");
    // The inherit dialog is hidden while the class browser is open; the next test checks that it
    // returns after Cancel.
    EXPECT_FALSE(IsWindowVisible(opener));
    const HWND tree = classes.Control(IDC_CLASS_TREE);
    // The user objects of the circle are absent, since only windows are asked for.
    EXPECT_THAT(TreeLines(tree), ElementsAre("w_base", "w_base/Alpha", "w_base/beta", "w_base/w_sheet",
                                             "w_base/w_sheet/w_grid", "w_plain"));
    classes.Click(IDOK);
    EXPECT_TRUE(IsWindow(classes.hwnd())) << "nothing is chosen yet";
    TreeView_SelectItem(tree, FindTreeItem(tree, "w_grid"));
    classes.Screenshot();
    classes.Click(IDOK);
  });
  EXPECT_EQ(result.action, ObjDlgAction::Inherit);
  EXPECT_EQ(result.kind, ObjectKind::Window);
  EXPECT_STREQ(result.name, "w_grid");
  // Names the library that holds w_grid itself, not the one with its topmost ancestor.
  EXPECT_EQ(result.library, sheets);
}

TEST_F(ClassHierarchyTest, CancelShowsTheInheritDialogAgain) {
  ExpectDialog([&](DialogDriver& inherit) {
    ExpectDialog([&](DialogDriver& classes) { classes.Click(IDCANCEL); });
    inherit.Click(IDC_BROWSE);
    EXPECT_TRUE(IsWindowVisible(inherit.hwnd()));
    // Cancelling the class browser leaves the inherit dialog running, so it needs a Cancel of its
    // own before the call can return.
    inherit.Click(IDCANCEL);
  });
  ObjDlgResult result;
  EXPECT_EQ(KL_InheritObjectDlg(&result, &app, ObjectKind::Window, frame())->action, ObjDlgAction::Cancelled);
}

TEST_F(ClassHierarchyTest, TheChosenTextLosesItsTrailingBlanksAndPrintsAsShown) {
  const std::string printed = TestPath("printed.txt");
  host::host_SetPrinterFile(printed.c_str());
  ObjDlgResult result;
  ExpectDialog([&](DialogDriver& classes) {
    const HWND tree = classes.Control(IDC_CLASS_TREE);
    // Collapsed before printing, so the descendants of w_base must be missing from the printed
    // text. This shows that the print follows the rows on view and not the whole hierarchy.
    TreeView_Expand(tree, FindTreeItem(tree, "w_base"), TVE_COLLAPSE);
    SendMessageA(classes.hwnd(), WM_COMMAND, IDC_PRINT, 0);
    const HTREEITEM item = FindTreeItem(tree, "w_plain");
    // An array and not a literal, because pszText is not const. The three blanks at the end must
    // be gone from the result, and the library must still be found.
    char text[] = "w_plain   ";
    TVITEMA changed{.mask = TVIF_TEXT, .hItem = item, .pszText = text};
    TreeView_SetItem(tree, &changed);
    TreeView_SelectItem(tree, item);
    classes.Click(IDOK);
  });
  BrowseClassDialog(&result, app, ObjectKind::Window, frame());
  // Called directly, the browser reports Open; by way of the inherit dialog the same kind of
  // choice gave Inherit.
  EXPECT_EQ(result.action, ObjDlgAction::Open);
  EXPECT_STREQ(result.name, "w_plain");
  EXPECT_EQ(result.library, sheets);
  EXPECT_EQ(FileText(printed), "Object Class Hierarchy:\r\n\r\nw_base\r\nw_plain\r\n\f");
}

TEST_F(ClassHierarchyTest, AClassWhoseNameIsTooLongIsRefusedAndNeverCutIntoAnother) {
  // A library may hold such a class; cut to a name's length it would be the one after it.
  const std::string longName = "w_" + std::string(45, 'x');
  // The long name has 2 + 45 = 47 characters. The test needs kMaxObjectNameLength to be smaller
  // than that, so that `cut` is a different class that really exists in the library. Silent
  // shortening would then pick the wrong class without any error.
  const std::string cut = longName.substr(0, kMaxObjectNameLength);
  IUB_Environment& target =
      OpenTarget({MakeLibrary("long.kwl", Windows({{longName, "window"}, {cut, "window"}}))});
  ObjDlgResult result;
  ExpectDialog([&](DialogDriver& classes) {
    const HWND tree = classes.Control(IDC_CLASS_TREE);
    EXPECT_THAT(TreeLines(tree), ElementsAre(cut, longName));
    TreeView_SelectItem(tree, FindTreeItem(tree, longName));
    ExpectMessage("'" + longName + "' is an invalid name.", IDOK);
    classes.Click(IDOK);
    // Needed because the refused choice leaves the dialog open. The empty name checked at the end
    // shows that not even a shortened one was written.
    classes.Click(IDCANCEL);
  });
  BrowseClassDialog(&result, target, ObjectKind::Window, frame());
  EXPECT_EQ(result.action, ObjDlgAction::Cancelled);
  EXPECT_STREQ(result.name, "");
}

/// The environment's own template, in which every class of the application can be shown.
class EveryClassTest : public ClassHierarchyTest {
 protected:
  /// Runs the environment's template, which starts with every class, and gives what Close answered.
  INT_PTR Browse(std::function<void(DialogDriver&)> script) {
    // No result is given, so the pointer in the context stays null. The context may live on the
    // stack because the dialog is modal and ends before this function does.
    ObjDlgContext parameters{.kind = ObjectKind::Window, .environment = &app, .pool = app.pool};
    ExpectDialog([&](DialogDriver& classes) {
      script(classes);
      classes.Click(IDCANCEL);
    });
    // GetModuleHandleA only finds a module that is already loaded, so the DLL has to be in the
    // process by now.
    return vm_DialogBoxParam(GetModuleHandleA("VIDUV90.dll"), IDD_CLASS_BROWSER, frame(),
                             KL_BrowseClassDlgProc, reinterpret_cast<LPARAM>(&parameters));
  }

  // Gives the descendants of one root with the root cut off: "window/w_base/beta" becomes
  // "w_base/beta". Including the slash in the test leaves out the root itself and other roots
  // whose names merely begin alike.
  static Texts Under(const Texts& lines, const std::string& root) {
    Texts under;
    for (const std::string& line : lines)
      if (line.starts_with(root + "/")) under.push_back(line.substr(root.size() + 1));
    return under;
  }

  static Texts Roots(const Texts& lines) {
    Texts roots;
    std::ranges::copy_if(lines, std::back_inserter(roots),
                         [](const std::string& line) { return line.find('/') == std::string::npos; });
    return roots;
  }
};

TEST_F(EveryClassTest, ShowsTheApplicationsClassesUnderTheLanguagesOwnAndEachKindOnItsButton) {
  const INT_PTR closed = Browse([&](DialogDriver& classes) {
    const HWND tree = classes.Control(IDC_CLASS_TREE);
    EXPECT_TRUE(classes.IsChecked(IDC_SHOW_EVERY_CLASS));
    EXPECT_FALSE(classes.IsEnabled(IDC_BROWSE_OPTIONS)) << "it serves the kinds alone";
    const Texts every = TreeLines(tree);
    EXPECT_THAT(Under(every, "window"), ElementsAre("w_base", "w_base/Alpha", "w_base/beta", "w_base/w_sheet",
                                                    "w_base/w_sheet/w_grid", "w_plain"));
    const Texts roots = Roots(every);
    // Only the roots are checked: siblings are in order, but the flat list of paths need not be.
    EXPECT_TRUE(std::ranges::is_sorted(roots)) << "each level is sorted by itself";
    EXPECT_THAT(roots, IsSupersetOf({"application", "menu", "transaction", "userobject", "window"}));
    // Either class may become the root, so the counts are added up: 1 + 0 and 0 + 1 both pass,
    // while a circle shown twice or lost does not. The line after next accepts either nesting for
    // the same reason.
    EXPECT_EQ(std::ranges::count(roots, "u_pong") + std::ranges::count(roots, "u_ping"), 1)
        << "one of the circle is a root, with the other under it";
    EXPECT_THAT(every, testing::AnyOf(Contains("u_pong/u_ping"), Contains("u_ping/u_pong")));
    // Opened for the screenshot alone, with the parent before its child.
    for (const char* shown : {"window", "w_base"})
      TreeView_Expand(tree, FindTreeItem(tree, shown), TVE_EXPAND);
    TreeView_EnsureVisible(tree, FindTreeItem(tree, "w_plain"));
    classes.Screenshot();

    classes.Click(IDC_SHOW_WINDOWS);
    EXPECT_TRUE(classes.IsEnabled(IDC_BROWSE_OPTIONS));
    EXPECT_THAT(Roots(TreeLines(tree)), ElementsAre("w_base", "w_plain"));
    classes.Click(IDC_SHOW_EVERY_CLASS);
    EXPECT_FALSE(classes.IsEnabled(IDC_BROWSE_OPTIONS));
    // Switching to one kind and back must rebuild the same tree, down to which class of the circle
    // is the root.
    EXPECT_EQ(TreeLines(tree), every);
  });
  EXPECT_EQ(closed, 1);
}

TEST_F(EveryClassTest, AChoiceLeavesTheHostsOwnRecordAlone) {
  // The environment reads what was chosen from the tree; the result that its record names is its own.
  ObjDlgResult hosts{};
  // A marker: if the dialog procedure wrote its choice into this record, "kept" would be replaced
  // by "w_grid".
  CopyText(hosts.name, "kept");
  ObjDlgContext parameters{
      .result = &hosts, .kind = ObjectKind::Window, .environment = &app, .pool = app.pool};
  ExpectDialog([&](DialogDriver& classes) {
    const HWND tree = classes.Control(IDC_CLASS_TREE);
    TreeView_SelectItem(tree, FindTreeItem(tree, "w_grid"));
    SendMessageA(classes.hwnd(), WM_COMMAND, IDOK, 0);
  });
  // A choice ends the dialog with 0, whereas Cancel gave 1 in the test above.
  EXPECT_EQ(vm_DialogBoxParam(GetModuleHandleA("VIDUV90.dll"), IDD_CLASS_BROWSER, frame(),
                              KL_BrowseClassDlgProc, reinterpret_cast<LPARAM>(&parameters)),
            0);
  EXPECT_STREQ(hosts.name, "kept");
}

}  // namespace
