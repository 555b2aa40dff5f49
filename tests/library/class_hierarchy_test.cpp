#include "host/vizi90/controls.h"
#include "library/dialogs/objects/class_hierarchy_dialog.h"
#include "library/dialogs/objects/inherit_dialog.h"
#include "resources/library/object_dialog_ids.h"
#include "tests/library/library_test.h"

namespace {

/// "name" for a root, "parent/name" below it, in the order shown.
Texts TreeLines(HWND tree, HTREEITEM item = TVI_ROOT, const std::string& path = {}) {
  Texts lines;
  for (HTREEITEM child = item == TVI_ROOT ? TreeView_GetRoot(tree) : TreeView_GetChild(tree, item); child;
       child = TreeView_GetNextSibling(tree, child)) {
    char text[64] = "";
    TVITEMA read{.mask = TVIF_TEXT, .hItem = child, .pszText = text, .cchTextMax = sizeof text};
    TreeView_GetItem(tree, &read);
    const std::string line = path.empty() ? text : path + "/" + text;
    lines.push_back(line);
    for (std::string& below : TreeLines(tree, child, line)) lines.push_back(std::move(below));
  }
  return lines;
}

HTREEITEM FindItem(HWND tree, const std::string& text, HTREEITEM item = nullptr) {
  for (HTREEITEM child = item ? TreeView_GetChild(tree, item) : TreeView_GetRoot(tree); child;
       child = TreeView_GetNextSibling(tree, child)) {
    char name[64] = "";
    TVITEMA read{.mask = TVIF_TEXT, .hItem = child, .pszText = name, .cchTextMax = sizeof name};
    TreeView_GetItem(tree, &read);
    if (text == name) return child;
    if (const HTREEITEM found = FindItem(tree, text, child)) return found;
  }
  return nullptr;
}

std::string Source(const std::string& name, const std::string& ancestor) {
  return Format("global type %s from %s\r\nend type\r\n", name, ancestor);
}

class ClassHierarchyTest : public EnvironmentTest {
 protected:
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
    ExpectDialog([&](DialogDriver& inherit) {
      ExpectDialog([&](DialogDriver& classes) { script(classes, inherit.hwnd()); });
      inherit.Click(IDC_BROWSE);
    });
    ObjDlgResult result;
    return *KL_InheritObjectDlg(&result, &app, ObjectKind::Window, frame());
  }

  const std::string base =
      MakeLibrary("base.kwl", Windows({{"w_base", "window"}, {"beta", "w_base"}, {"Alpha", "w_base"}}));
  const std::string sheets = MakeLibrary(
      "sheets.kwl", Windows({{"w_sheet", "w_base"}, {"w_grid", "w_sheet"}, {"w_plain", "Window"}}));
  IUB_Environment& app = OpenTarget({base, sheets});
};

TEST_F(ClassHierarchyTest, ShowsTheInheritanceAndInheritsFromTheChosenClass) {
  const ObjDlgResult result = InheritThroughBrowse([&](DialogDriver& classes, HWND opener) {
    EXPECT_EQ(classes.Title(), "Window Class Browser");
    EXPECT_EQ(classes.Text(IDC_ENTRY_LABEL), "&Windows:");
    EXPECT_FALSE(IsWindowVisible(opener));
    const HWND tree = classes.Control(IDC_CLASS_TREE);
    EXPECT_THAT(TreeLines(tree), ElementsAre("w_base", "w_base/Alpha", "w_base/beta", "w_base/w_sheet",
                                             "w_base/w_sheet/w_grid", "w_plain"));
    classes.Click(IDOK);
    EXPECT_TRUE(IsWindow(classes.hwnd())) << "nothing is chosen yet";
    TreeView_SelectItem(tree, FindItem(tree, "w_grid"));
    classes.Screenshot();
    classes.Click(IDOK);
  });
  EXPECT_EQ(result.action, ObjDlgAction::Inherit);
  EXPECT_EQ(result.kind, ObjectKind::Window);
  EXPECT_STREQ(result.name, "w_grid");
  EXPECT_EQ(result.library, sheets);
}

TEST_F(ClassHierarchyTest, CancelShowsTheInheritDialogAgain) {
  ExpectDialog([&](DialogDriver& inherit) {
    ExpectDialog([&](DialogDriver& classes) { classes.Click(IDCANCEL); });
    inherit.Click(IDC_BROWSE);
    EXPECT_TRUE(IsWindowVisible(inherit.hwnd()));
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
    TreeView_Expand(tree, FindItem(tree, "w_base"), TVE_COLLAPSE);
    SendMessageA(classes.hwnd(), WM_COMMAND, IDC_PRINT, 0);
    const HTREEITEM item = FindItem(tree, "w_plain");
    char text[] = "w_plain   ";
    TVITEMA changed{.mask = TVIF_TEXT, .hItem = item, .pszText = text};
    TreeView_SetItem(tree, &changed);
    TreeView_SelectItem(tree, item);
    classes.Click(IDOK);
  });
  BrowseClassDialog(&result, app, ObjectKind::Window, frame());
  EXPECT_EQ(result.action, ObjDlgAction::Open);
  EXPECT_STREQ(result.name, "w_plain");
  EXPECT_EQ(result.library, sheets);
  EXPECT_EQ(FileText(printed), "Object Class Hierarchy:\r\n\r\nw_base\r\nw_plain\r\n\f");
}

}  // namespace
