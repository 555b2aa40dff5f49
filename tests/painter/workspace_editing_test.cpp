#include <commctrl.h>

#include "base/collection.h"
#include "base/files.h"
#include "base/host_string.h"
#include "base/services.h"
#include "base/text.h"
#include "host/viduv90/resource_ids.h"
#include "platform/system_services.h"
#include "tests/painter/painter_test.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using WorkspaceEditingTest = PainterTest;

std::string NewSelection() {
  std::array<char, 8> value{};
  sys_ProfileGetString(sys_GetEnvironment(), "kw", "NewSelection", "", value.data(), std::ssize(value));
  return value.data();
}

UB_InterfacePtr<IUB_Workspace> Workspace() {
  return GetService<IUB_Workspace>(sys_GetEnvironment()->services);
}

UB_InterfacePtr<IUB_WorkspaceTarget> TargetOf(const std::string& file) {
  UB_InterfacePtr<IUB_WorkspaceTarget> target;
  Workspace()->FindTarget(UB_MakeString(TestPath(file)).get(), target.put());
  return target;
}

/// Separated by ";".
std::string LibrariesOfTarget(const std::string& file) {
  return FetchText(Query<IUB_Target>(TargetOf(file)), &IUB_Target::GetLibraryList);
}

std::string OpenWorkspaceFile() {
  return FetchText(GetService<IUB_Workspace>(sys_GetEnvironment()->services), &IUB_Workspace::GetFileName);
}

/// The user looks at the New dialog's choice and keeps it, or cancels.
void ExpectNewDialog(const Texts& offered, const std::string& selected, bool accept = false) {
  ExpectDialog([=](DialogDriver& dialog) {
    EXPECT_EQ(dialog.Title(), "New");
    const Texts lines = dialog.Lines(IDC_NEW_KINDS);
    EXPECT_EQ(lines, offered);
    const LRESULT chosen = SendMessageA(dialog.Control(IDC_NEW_KINDS), LB_GETCURSEL, 0, 0);
    EXPECT_EQ(chosen >= 0 && chosen < std::ssize(lines) ? lines[chosen] : "", selected);
    dialog.Click(accept ? IDOK : IDCANCEL);
  });
}

HWND Editor(const PaneDriver& pane, bool isTree) {
  return reinterpret_cast<HWND>(
      SendMessageA(pane.control(), isTree ? TVM_GETEDITCONTROL : LVM_GETEDITCONTROL, 0, 0));
}

TEST_F(WorkspaceEditingTest, NewTellsTheEnvironmentWhatItWasStartedFrom) {
  struct Case {
    std::string selected;  ///< In the tree; "-" for nothing.
    std::string value;
    std::string offered;
  };
  const Case cases[] = {
      {"", "1", "Target"},
      {"sales", "2", "Target"},
      {"sales/orders.kwl", "3", "Workspace"},
      {"-", "3", "Workspace"},
  };
  PainterDriver painter(PainterRoot::Workspace);
  for (const auto& [selected, value, offered] : cases) {
    SCOPED_TRACE(selected);
    if (selected == "-")
      painter.tree().ClearSelection();
    else
      painter.tree().Select(selected);
    ExpectNewDialog({"Workspace", "Target"}, offered);
    painter.Command(ID_NEW);
    PumpMessages();
    EXPECT_EQ(NewSelection(), value);
  }
}

TEST_F(WorkspaceEditingTest, ATargetOfAnotherWorkspaceIsNoTargetForNew) {
  MakeWorkspace("other\\other.kww", {MakeTarget("other\\far.kwt", {"shared.kwl"})});
  PainterDriver painter;
  painter.tree().Select("other/far.kwt");
  ExpectNewDialog({"Workspace", "Target"}, "Workspace");
  painter.Command(ID_NEW);
  PumpMessages();
  EXPECT_EQ(NewSelection(), "3");
}

TEST_F(WorkspaceEditingTest, NewOnTheNoWorkspaceItemOffersAWorkspaceOnly) {
  host::CloseWorkspace();
  PainterDriver painter(PainterRoot::Workspace);
  painter.tree().Select("");
  ExpectNewDialog({"Workspace"}, "Workspace", true);
  ExpectFileChooser({"fresh.kww"});
  painter.Command(ID_NEW);
  PumpMessages();
  EXPECT_EQ(NewSelection(), "");
  EXPECT_EQ(OpenWorkspaceFile(), TestPath("fresh.kww"));
}

TEST_F(WorkspaceEditingTest, NewMakesATargetOfTheWorkspaceUnlessItIsReadOnly) {
  PainterDriver painter(PainterRoot::Workspace);
  painter.tree().Select("");
  ExpectNewDialog({"Workspace", "Target"}, "Target", true);
  ExpectFileChooser({"extra.kwt"});
  painter.Command(ID_NEW);
  PumpMessages();
  EXPECT_TRUE(TargetOf("extra.kwt"));
  EXPECT_TRUE(PathExists(TestPath("extra.kwl")));

  const std::string before = *FileText("shop.kww");
  SetReadOnly(TestPath("shop.kww"), true);
  ExpectNewDialog({"Workspace", "Target"}, "Target", true);
  ExpectMessage("is read-only; no target can be added.");
  painter.Command(ID_NEW);
  PumpMessages();
  EXPECT_EQ(FileText("shop.kww"), before);
  SetReadOnly(TestPath("shop.kww"), false);
}

TEST_F(WorkspaceEditingTest, RemoveTargetChangesTheWorkspaceFileAndNothingElseAndBothPanesGoToTheWorkspace) {
  const std::string stock = *FileText("stock.kwt");
  PainterDriver painter(PainterRoot::Workspace);
  painter.tree().Select("stock");
  painter.Command(ID_REMOVE_TARGET);
  PumpMessages();
  EXPECT_EQ(Elements<IUB_WorkspaceTarget>(Fetch(Workspace(), &IUB_Workspace::EnumTargets)).size(), 1u);
  EXPECT_EQ(FileText("stock.kwt"), stock);
  EXPECT_THAT(EntryNames("shared.kwl"), testing::Contains("f_total.fun"));
  // The list goes where the tree goes, to the workspace, as it goes to the parent of a folder that went.
  EXPECT_THAT(painter.tree().Selection(), testing::ElementsAre(testing::StartsWith("shop")));
  EXPECT_THAT(painter.list().Title(), testing::StartsWith("shop"));
  EXPECT_THAT(painter.list().Rows(), testing::ElementsAre(testing::StartsWith("sales")));
}

TEST_F(WorkspaceEditingTest, RemoveTargetRefusesAReadOnlyWorkspaceAndATargetWithAPainterOpen) {
  const std::string workspace = *FileText("shop.kww");
  PainterDriver painter(PainterRoot::Workspace);
  SetReadOnly(TestPath("shop.kww"), true);
  painter.tree().Select("stock");
  ExpectMessage("Workspace " + TestPath("shop.kww") + " is readonly - cannot complete operation.");
  painter.Command(ID_REMOVE_TARGET);
  SetReadOnly(TestPath("shop.kww"), false);

  painter.tree().DoubleClick("stock/shared.kwl/f_total");
  const HWND source = ShownSources().at(0).window;
  painter.Activate();
  painter.tree().Select("stock");
  ExpectMessage("All painters in this target must be closed before the target can be removed.");
  painter.Command(ID_REMOVE_TARGET);
  EXPECT_EQ(FileText("shop.kww"), workspace);

  // Painters of another target do not count.
  painter.tree().Select("sales");
  painter.Command(ID_REMOVE_TARGET);
  EXPECT_NE(FileText("shop.kww"), workspace);
  SendMessageA(source, WM_CLOSE, 0, 0);
}

TEST_F(WorkspaceEditingTest, RemoveLibraryTakesTheFirstSelectedLibraryOutOfItsTargetOnly) {
  const std::string stock = *FileText("stock.kwt");
  const std::string libraries = LibrariesOfTarget("sales.kwt");
  PainterDriver painter(PainterRoot::Workspace);
  IUB_Environment* const inEffect = painter.state().environment;
  // The first is the application's own library, which stays.
  painter.SelectRows("sales", {"orders.kwl", "shared.kwl"});
  ExpectMessage("Cannot Remove Main Library " + ToLower(TestPath("orders.kwl")));
  painter.Command(ID_REMOVE_LIBRARY);
  EXPECT_EQ(LibrariesOfTarget("sales.kwt"), libraries);

  painter.SelectRows("sales", {"shared.kwl"});
  ExpectMessage("Remove library " + ToLower(TestPath("shared.kwl")) + "?", IDYES);
  painter.Command(ID_REMOVE_LIBRARY);
  EXPECT_EQ(LibrariesOfTarget("sales.kwt"), TestPath("orders.kwl"));
  EXPECT_EQ(FileText("stock.kwt"), stock);
  EXPECT_TRUE(PathExists(TestPath("shared.kwl")));
  EXPECT_EQ(painter.state().environment, inEffect);
}

TEST_F(WorkspaceEditingTest, RemoveLibraryRefusesWhereTheTargetCannotChange) {
  const std::string sales = *FileText("sales.kwt");
  const std::string libraries = LibrariesOfTarget("sales.kwt");
  PainterDriver painter(PainterRoot::Workspace);
  IUB_Environment* const inEffect = painter.state().environment;

  painter.tree().DoubleClick("sales/orders.kwl/w_orders");
  const HWND source = ShownSources().at(0).window;
  painter.Activate();
  painter.tree().Select("sales/shared.kwl");
  ExpectMessage("All Object Painters of this Target must be closed before the Library can be removed.");
  painter.Command(ID_REMOVE_LIBRARY);
  SendMessageA(source, WM_CLOSE, 0, 0);

  SetReadOnly(TestPath("sales.kwt"), true);
  ExpectMessage("Remove library", IDYES);
  ExpectMessage("cannot be saved. Its libraries stay as they were.");
  painter.Command(ID_REMOVE_LIBRARY);
  SetReadOnly(TestPath("sales.kwt"), false);
  EXPECT_EQ(FileText("sales.kwt"), sales);
  EXPECT_EQ(LibrariesOfTarget("sales.kwt"), libraries);
  EXPECT_EQ(painter.state().environment, inEffect);
}

TEST_F(WorkspaceEditingTest, RemoveLibraryOutsideTheWorkspaceTreeIsRefused) {
  const std::string libraries = LibrariesOfTarget("sales.kwt");
  PainterDriver painter;
  painter.SelectRows("", {"orders.kwl"});
  ExpectMessage("Library can be removed only from System Tree.");
  painter.Command(ID_REMOVE_LIBRARY);
  EXPECT_EQ(LibrariesOfTarget("sales.kwt"), libraries);
}

TEST_F(WorkspaceEditingTest, RenameEditsTheNameOfAFileOrAFolderOnly) {
  MakeFile("notes.txt", "n");
  PainterDriver painter;
  const PaneDriver list = painter.list();
  for (const char* other : {"orders.kwl", "shop.kww"}) {
    list.Select(other);
    painter.Command(ID_RENAME);
    EXPECT_FALSE(Editor(list, false)) << other;
  }

  list.Select("notes.txt");
  painter.Command(ID_RENAME);
  ASSERT_TRUE(Editor(list, false));
  SetWindowTextA(Editor(list, false), "..\\\\out.txt");
  SendMessageA(Editor(list, false), WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(FileText("notes.txt"), "n");

  list.Select("notes.txt");
  painter.Command(ID_RENAME);
  SetWindowTextA(Editor(list, false), "minutes.txt");
  SendMessageA(Editor(list, false), WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(FileText("minutes.txt"), "n");

  const PaneDriver tree = painter.tree();
  tree.Select("archive");
  painter.Command(ID_RENAME);
  ASSERT_TRUE(Editor(tree, true));
  SetWindowTextA(Editor(tree, true), "attic");
  SendMessageA(Editor(tree, true), WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_TRUE(PathExists(TestPath("attic\\\\old.kwl")));
}

TEST_F(WorkspaceEditingTest, CloseClosesTheWorkspace) {
  PainterDriver painter(PainterRoot::Workspace);
  painter.tree().Select("");
  painter.Command(ID_CLOSE);
  PumpMessages();
  EXPECT_FALSE(GetService<IUB_Workspace>(environment().services));
  EXPECT_TRUE(PathExists(TestPath("shop.kww")));
}

}  // namespace
