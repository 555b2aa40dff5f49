// Opening objects, files and workspaces, and the environment's questions.

#include <windowsx.h>

#include "base/host_string.h"
#include "base/location.h"
#include "base/pool.h"
#include "base/services.h"
#include "host/viduv90/resource_ids.h"
#include "platform/choosers.h"
#include "platform/painter_windows.h"
#include "platform/system_services.h"
#include "platform/vm_runtime.h"
#include "tests/support/environment_test.h"
#include "tests/support/frame.h"

namespace {

constexpr char kSource[] =
    "forward\r\nend forward\r\ntype cb_ok from button\r\nevent clicked\r\nend event\r\n";

class OpeningTest : public EnvironmentTest {
 protected:
  bool OpenWindow(const char* name) {
    auto request = MakeInPool<PainterOpenRequest>(target_.pool);
    CopyText(request->entryName, name);
    CopyText(request->libraryPath, library_);
    request->url = MakePoolText(target_.pool, "Window://").release();
    return sys_OpenPainter(&target_, IDI_WINDOW, 0, request.release());
  }

  int SelectedLine() { return Edit_LineFromChar(GetFirstChild(ShownSources().at(0).window), -1) + 1; }

  const std::string library_ = MakeLibrary("app.kwl", {{"w_main.srw", kSource}});
  IUB_Environment& target_ = OpenTarget({library_});
};

TEST_F(OpeningTest, AnObjectIsOpenInOneWindowUntilThatOrItsWorkspaceCloses) {
  EXPECT_TRUE(OpenWindow("w_main") && OpenWindow("W_MAIN"));
  ASSERT_EQ(ShownSources().size(), 1u);
  EXPECT_EQ(ShownSources()[0].text, kSource);
  EXPECT_TRUE(vm_RtHasOpenObjects(target_.runtime));

  GiveCommand(ID_FRAME_CLOSE_WINDOW);
  EXPECT_FALSE(vm_RtHasOpenObjects(target_.runtime));
  ExpectMessage("w_absent (app.kwl) cannot be read");
  EXPECT_FALSE(OpenWindow("w_absent"));

  OpenWindow("w_main");
  OpenInEnvironment(MakeFile("notes.txt", "one\ntwo").c_str());
  GiveCommand(ID_FRAME_CLOSE_WORKSPACE);
  ASSERT_EQ(ShownSources().size(), 1u);
  EXPECT_EQ(ShownSources()[0].text, "one\r\ntwo");
}

TEST_F(OpeningTest, OutputLinesLeadToTheirPlaceInTheSource) {
  host::FollowOutputLine({"app.kwl(w_main).5: Error: broken", "", &target_});
  EXPECT_EQ(SelectedLine(), 5);

  const Location link =
      Location("Window", library_).Set("entry", "w_main").Set("control", "cb_ok").Set("event", "clicked");
  host::FollowOutputLine({"found", link.Url(), &target_});
  EXPECT_EQ(SelectedLine(), 4);
}

TEST_F(OpeningTest, AWorkspaceThatCannotBeReadIsExplainedAndLeavesTheOpenOne) {
  ExpectMessage("does not exist");
  EXPECT_FALSE(host::OpenWorkspaceOrExplain(TestPath("absent.kww")));
  ExpectMessage("damaged");
  EXPECT_FALSE(MayChangeWorkspace(UB_MakeString(MakeFile("cut.kww", "@begin Targets")).get(), services()));
  EXPECT_NE(target_.runtime, nullptr);
}

TEST_F(OpeningTest, AWorkspaceClosesAlsoAfterItsServiceWasRevoked) {
  const auto workspace = GetService<IUB_Workspace>(services());
  services()->RevokeService(IUB_Workspace::kIid);
  workspace->Close();
  EXPECT_EQ(target_.runtime, nullptr);
}

TEST_F(OpeningTest, TheLauncherMakesATargetThatTheChooserOffers) {
  BOOL added = FALSE;
  const StringPtr wizard = UB_MakeString(kExistingApplicationWizard + MakeLibrary("tools.kwl") + "\\report");
  GetService<IUB_PainterLauncher>(services())->Launch(wizard.get(), &added);
  EXPECT_TRUE(added);

  UB_InterfacePtr<IUB_WorkspaceTarget> chosen;
  ExpectTargetChooser({"app", "report"}, "");
  EXPECT_NE(ChooseLibraryTarget(services(), "Which?", chosen.put()), S_OK);
  ExpectTargetChooser({"app", "report"}, "report");
  ASSERT_EQ(ChooseLibraryTarget(services(), "Select the target for this operation.", chosen.put()), S_OK);
  EXPECT_STREQ(UB_QueryHostObject(chosen.get())->currentApplication->name, "report");
}

TEST_F(OpeningTest, TheChoosersGiveWhatTheUserPicked) {
  ExpectButtonBox("w_main?", "Yes to &All");
  EXPECT_EQ(sys_MessageBoxButtons(&environment(), frame(), "Delete library entry w_main?", "Confirm",
                                  "&Yes\nYes to &All\n&No\nCancel", MB_ICONQUESTION | MB_DEFBUTTON3),
            2);

  std::string names(kChosenFilesSize, '\0');
  char title[MAX_PATH] = "";
  ExpectFileChooser({"a.txt", "b.txt"});
  EXPECT_TRUE(sys_ChooseOpenFiles(&environment(), frame(), "Files", nullptr, "Text,*.txt,", names.data(),
                                  title, TRUE));
  EXPECT_EQ(names.c_str(), TestPath());
  EXPECT_STREQ(title, "");
  EXPECT_EQ(LastFileChooser().filter, "Text|*.txt");

  ExpectFolderChooser(MakeFolder("images"));
  EXPECT_TRUE(ChooseFolder(frame(), names.data()));
  EXPECT_EQ(names.c_str(), TestPath("images"));
}

}  // namespace
