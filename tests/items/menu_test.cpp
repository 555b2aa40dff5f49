/*
 * Checks the context menus of library entries, libraries, folders, files, workspaces and targets
 * by comparing the text that MenuOf gives with literal strings. In that text a comma parts the
 * commands of one group, a bar parts the groups, and brackets stand round a command that is listed
 * but cannot be used. Menus depend on global state, so a test sets the edition, opens a target or
 * changes a file's read-only flag before it asks for the item's menu. The last test goes beyond
 * the text: it executes an action and looks for the resulting message in the painter's queue.
 */
#include "api/command_ids.h"
#include "base/files.h"
#include "base/host_string.h"
#include "tests/items/items_test.h"

namespace {

using Menus = ItemsTest;

constexpr std::uint32_t kFull = 0x01;

TEST_F(Menus, OfAnEntryFollowItsKindAndTheEdition) {
  // The tail that the kFull menus share. "Proxy" gets nothing but this tail, so the other kFull
  // rows differ only in what stands before it.
  const std::string rest = "Copy, Move, Delete | Export, Regenerate, Search, Print | Properties";
  const std::tuple<std::uint32_t, std::string, std::string> cases[] = {
      {kFull, "Window", "Edit, Edit Source, Inherit, Run/Preview, " + rest},
      {kFull, "Menu", "Edit, Edit Source, Inherit, " + rest},
      {kFull, "Function", "Edit, Edit Source, " + rest},
      {kFull, "Project", "Edit, Deploy, " + rest},
      {kFull, "Proxy", rest},
      {kEditionReports, "Recordpane", "Edit, Run/Preview, Copy, Move, Delete | Regenerate | Properties"},
      {kEditionRecordpanes, "Query", "Edit, Copy, Move, Delete | Export, Regenerate | Properties"},
  };
  // No entry "x" is put into the library, so the menus follow from the type name that is handed to
  // EntryItem.
  MakeLibrary("a.kwl");
  for (const auto& [edition, type, menu] : cases) {
    host::SetEdition(edition);
    EXPECT_EQ(MenuOf(EntryItem("a.kwl", "x", type)), menu);
  }
  // Still runs under kEditionRecordpanes, the edition of the last case. In that edition "Query"
  // has a menu in a .kwl library, while an entry of a .kwd library has none.
  EXPECT_EQ(MenuOf(EntryItem(MakeLibrary("a.kwd"), "x", "Window")), "");
}

TEST_F(Menus, OfALibraryFollowTheEdition) {
  const std::tuple<std::uint32_t, std::string, std::string> cases[] = {
      {kFull, "a.kwl",
       "Delete, Remove Library, Search, Optimize, Print Directory, Build Runtime Library | Import | Show | "
       "Properties"},
      {kEditionRecordpanes, "a.kwl",
       "Delete, Search, Optimize, Print Directory, Import | Set as working library, Show | Properties"},
      {kEditionForms, "a.kwl",
       "Delete, Search, Optimize, Print Directory | Set as working library, Show | Properties"},
      {kFull, "a.kwd", "Remove Library, Show"},
      {kEditionForms, "a.kwd", "Show"},
  };
  for (const auto& [edition, library, menu] : cases) {
    host::SetEdition(edition);
    EXPECT_EQ(MenuOf(ItemAt(MakeLibrary(library))), menu);
  }
}

TEST_F(Menus, ALibraryCannotBeDeletedWhileItsTargetIsReadOnly) {
  // a.kwl is in the target's library list and b.kwl is not. Both menus are read while app.kwt is
  // read-only, so b.kwl shows that the brackets come from membership in the target.
  OpenTarget({"a.kwl"});
  SetReadOnly(TestPath("app.kwt"), true);
  EXPECT_THAT(MenuOf(ItemAt("a.kwl")), testing::StartsWith("(Delete)"));
  EXPECT_THAT(MenuOf(ItemAt("b.kwl")), testing::StartsWith("Delete"));
}

TEST_F(Menus, OfFoldersAndFilesFollowTheirTarget) {
  const auto workspace = OpenWorkspace(
      MakeWorkspace("w.kww", {MakeWebTarget("web\\web.kwt"), MakeWebTarget("plain\\plain.kwt", "folder")}));
  // The "other" folder belongs to neither target and shows the plain menus, against which the
  // additions in "web" and "plain" stand out.
  for (const char* file : {"web\\a.dat", "plain\\a.dat", "other\\a.dat", "other\\a.txt"}) MakeFile(file);
  const std::pair<std::string, std::string> cases[] = {
      {"other", "New Folder, Rename, Delete | Show | Properties"},
      {"web",
       "New, New Folder, Rename, Delete | Import Files, Import Folder | Build, Deploy | Show | Properties"},
      {"plain", "New, New Folder, Rename, Delete | Import Files, Import Folder | Show | Properties"},
      {"other\\a.dat", "Rename, Delete | Properties"},
      {"other\\a.txt", "Edit, Rename, Delete | Properties"},
      {"web\\a.dat", "Rename, Delete | Build, Deploy | Properties"},
      {"plain\\a.dat", "Rename, Delete | Build | Properties"},
  };
  for (const auto& [path, menu] : cases) EXPECT_EQ(MenuOf(ItemAt(path)), menu) << path;
  // The current target is the plain one, yet "web" offered Deploy above. A menu therefore follows
  // the target that owns the path, not the current one.
  EXPECT_EQ(FetchText(Fetch(workspace, &IUB_Workspace::GetCurrentTarget), &IUB_WorkspaceTarget::GetFileName),
            TestPath("plain\\plain.kwt"));
}

TEST_F(Menus, OfWorkspacesAndTargetsAreShortOutsideTheWorkspaceTree) {
  // Has to come before OpenTarget: with no workspace open, the menu has neither Show nor
  // Properties.
  EXPECT_EQ(MenuOf(ItemAt("any.kww")), "New | Open Workspace");

  OpenTarget({"a.kwl"});
  // A detached item names the same file but lacks Show in its menu; for a target file, Delete
  // appears as well.
  const auto detached = [&](const char* file) {
    return CreateDetachedFileItem(container(), Location(kFileService, TestPath(file)));
  };
  EXPECT_EQ(MenuOf(ItemAt("test.kww")), "New | Open Workspace | Show | Properties");
  EXPECT_EQ(MenuOf(detached("test.kww")), "New | Open Workspace | Properties");
  EXPECT_EQ(MenuOf(ItemAt("app.kwt")), "New | Show | Properties");
  EXPECT_EQ(MenuOf(detached("app.kwt")), "Delete | New | Properties");
}

TEST_F(Menus, AnActionPostsItsCommandToThePainter) {
  const auto action = Elements<IUB_Action>(Fetch(ItemAt(""), &IUB_Item::GetActions)).at(0);
  ASSERT_EQ(action->Execute(), S_OK);
  MSG message{};
  // The command is posted, not sent, so it waits in the queue until it is taken out here. The
  // filter lets only WM_COMMAND through.
  ASSERT_TRUE(PeekMessageA(&message, painter()->window(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(message.wParam, WPARAM{ID_NEW_FOLDER});

  // Without a painter window there is nowhere to post to, and Execute has to report that instead
  // of S_OK.
  painter()->state().painterWindow = nullptr;
  EXPECT_EQ(action->Execute(), E_FAIL);
}

}  // namespace
