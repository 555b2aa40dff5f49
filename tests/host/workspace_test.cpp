/*
 * Tests workspaces and their targets against real files in the test folder: opening, closing,
 * adding, removing and saving. A workspace file names target files, and each opened target gets an
 * environment whose services reach up to the workspace and beyond. Changes are checked both in the
 * open workspace and in what is read back from disk.
 */
#include "base/files.h"
#include "base/host_string.h"
#include "base/library_list.h"
#include "base/services.h"
#include "base/workspace_targets.h"
#include "platform/development_services.h"
#include "platform/output_window.h"
#include "platform/settings_key.h"
#include "tests/support/environment_test.h"

namespace {

using testing::ContainsRegex;
using testing::ElementsAre;
using testing::HasSubstr;

using WorkspaceTest = EnvironmentTest;

std::vector<std::string> TargetNames(const UB_InterfacePtr<IUB_Workspace>& workspace) {
  std::vector<std::string> names;
  for (const TargetPtr& target : TargetsOf(workspace.get()))
    names.push_back(FetchText(Query<IUB_TargetInfo>(target), &IUB_TargetInfo::GetName));
  return names;
}

TEST_F(WorkspaceTest, EachTargetHasItsOwnRecordAndSeesTheServicesAbove) {
  const auto workspace =
      OpenWorkspace(MakeWorkspace("w.kww", {MakeTarget("a\\one.kwt", {"a\\one.kwl", "shared.kwl"}),
                                            MakeTarget("two.kwt", {"shared.kwl"})}));
  // The reference is used again after the workspace is closed, so the record itself has to outlive
  // the closing.
  IUB_Environment& one = TargetEnvironment("a\\one.kwt");

  // The target lies in a folder of its own, yet both paths come out in full, and the shared
  // library appears in both targets' lists.
  EXPECT_THAT(ApplicationLibraries(one), ElementsAre(TestPath("a\\one.kwl"), TestPath("shared.kwl")));
  EXPECT_THAT(ApplicationLibraries(TargetEnvironment("two.kwt")), ElementsAre(TestPath("shared.kwl")));
  EXPECT_STREQ(one.currentApplication->name, "one");
  EXPECT_EQ(GetService<IUB_Workspace>(one.services), workspace);
  EXPECT_TRUE(GetService<IUB_OutputWindow>(one.services));
  // What a target offers must not leak up into the services that all targets share.
  EXPECT_FALSE(GetService<IUB_ObjectSource>(services()));

  workspace->Close();

  EXPECT_FALSE(GetService<IUB_Workspace>(one.services));
  // Closing cuts the record off from the workspace and clears its runtime.
  EXPECT_EQ(one.runtime, nullptr);
}

TEST_F(WorkspaceTest, ATargetAnswersTheInterfaceOfItsKind) {
  const auto workspace =
      OpenWorkspace(MakeWorkspace("w.kww", {MakeTarget("a.kwt", {"a.kwl"}), MakeWebTarget("site\\b.kwt"),
                                            MakeWebTarget("c.kwt", "folder")}));

  // Each target answers exactly one of the three interfaces, so a caller can tell the kinds apart
  // by asking.
  std::vector<std::tuple<bool, bool, bool>> answers;
  for (const TargetPtr& target : TargetsOf(workspace.get()))
    answers.emplace_back(Query<IUB_Target>(target), Query<IUB_TargetLibraryList>(target),
                         Query<IUB_TargetObjects>(target));

  EXPECT_THAT(answers, ElementsAre(std::tuple(true, false, false), std::tuple(false, true, false),
                                   std::tuple(false, false, true)));
}

TEST_F(WorkspaceTest, TargetsAndSettingsOutliveTheWorkspace) {
  auto workspace = OpenWorkspace(MakeWorkspace("w.kww", {MakeTarget("a.kwt", {"a.kwl"})}));
  // The setting goes through the workspace's own store, so it has to come back when the file is
  // opened again.
  Check(GetService<IUB_SettingsStore>(sys_GetWorkspace())->SetIntValue(UB_MakeString("Answer").get(), 42));
  Check(AddTargetToWorkspace(UB_MakeString(MakeTarget("b.kwt", {"b.kwl"})).get(), services()));
  // The target was made as "a.kwt"; finding it in capitals shows that paths are compared without
  // regard to case.
  Check(workspace->RemoveTarget(FindTarget(workspace.get(), TestPath("A.KWT")).get()));

  workspace = OpenWorkspace("w.kww");

  // Starts at 0, so a read that fails cannot pass for the stored 42.
  int answer = 0;
  GetService<IUB_SettingsKey>(sys_GetWorkspace())->GetIntValue(UB_MakeString("Answer").get(), &answer);
  EXPECT_EQ(answer, 42);
  EXPECT_THAT(TargetNames(workspace), ElementsAre("b"));
}

TEST_F(WorkspaceTest, AReadOnlyWorkspaceKeepsItsTargets) {
  const auto workspace =
      OpenWorkspace(MakeWorkspace("w.kww", {MakeTarget("a.kwt", {"a.kwl"}), "missing.kwt"}));
  // Set after opening, so the workspace finds out only when it tries to save.
  SetReadOnly(TestPath("w.kww"), true);

  EXPECT_HRESULT_FAILED(workspace->RemoveTarget(TargetsOf(workspace.get()).at(0).get()));
  EXPECT_HRESULT_FAILED(
      AddTargetToWorkspace(UB_MakeString(MakeTarget("b.kwt", {"b.kwl"})).get(), services()));

  // A change that cannot be saved must not stay in memory either: "a" is still there and "b" was
  // not added. The missing target was skipped on opening and left one line among the errors.
  EXPECT_THAT(TargetNames(workspace), ElementsAre("a"));
  EXPECT_THAT(OutputLines(host::kErrorsTab), ElementsAre(HasSubstr("missing.kwt")));
}

TEST_F(WorkspaceTest, ALibraryListIsSavedAsSourceControlReadsIt) {
  IUB_Environment& target = OpenTarget({"app.kwl", "old.kwl"});
  const ApplicationRecord& application = *target.currentApplication;
  // Full paths with a closing semicolon go in. The file gets them relative to the target, without
  // that semicolon and with backslashes doubled, so "lib\new.kwl" is written with two.
  const std::string list = TestPath("app.kwl") + ";" + TestPath("lib\\new.kwl") + ";";

  ASSERT_TRUE(SetTargetLibraryList(&target, application.library, application.name, list.c_str(), true));

  EXPECT_THAT(ApplicationLibraries(target), ElementsAre(TestPath("app.kwl"), TestPath("lib\\new.kwl")));
  EXPECT_THAT(*FileText("app.kwt"),
              ContainsRegex(R"(appname "app";\s+applib "app.kwl";\s+liblist "app.kwl;lib\\\\new.kwl";)"));
}

}  // namespace
