#include "base/services.h"
#include "base/text.h"
#include "tests/painter/painter_test.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;
using testing::StartsWith;

/// The sources of the shop compile.
class BuildRunTest : public PainterTest {
 protected:
  BuildRunTest() {
    PutEntries("orders.kwl", {Compilable("m_orders", "menu"), Compilable("w_invoice", "window"),
                              Compilable("w_orders", "window")});
    PutEntries("shared.kwl",
               {Compilable("f_total", "function_object"), Compilable("p_remote", "nonvisualobject")});
  }

  static TestEntry Compilable(const std::string& name, const std::string& ancestor) {
    const char letter = ancestor == "function_object"   ? 'f'
                        : ancestor == "nonvisualobject" ? 'x'
                                                        : ancestor[0];
    return {name + ".sr" + letter, "global type " + name + " from " + ancestor + "\r\nend type\r\n"};
  }
};

std::vector<std::string> Requests() { return OutputLines(host::kRequestsTab); }

/// Opens the entry's source in its own window, as an object's painter.
HWND OpenInPainter(const PainterDriver& painter, const std::string& node) {
  painter.tree().DoubleClick(node);
  painter.Activate();
  return ShownSources().at(0).window;
}

struct StateCase {
  std::uint32_t edition;
  std::string selected;  ///< In the tree; empty for nothing.
  std::vector<UINT> enabled;
  std::vector<UINT> grayed;
};

// The menu offers the target commands on a target, and in the editions without workspaces the builds of the
// application whatever is selected.
TEST_F(BuildRunTest, TheMenuStatesFollowTheEditionAndTheSelection) {
  const std::vector<UINT> targetCommands = {ID_INCREMENTAL_BUILD, ID_FULL_BUILD, ID_DEPLOY, ID_RUN, ID_DEBUG};
  const StateCase cases[] = {
      {kEditionWorkspace, "sales", targetCommands, {ID_RENAME}},
      {kEditionWorkspace,
       "sales/orders.kwl",
       {},
       {ID_INCREMENTAL_BUILD, ID_FULL_BUILD, ID_DEPLOY, ID_RUN, ID_RENAME}},
      {kEditionWorkspace, "archive", {ID_RENAME}, targetCommands},
      {kEditionReports, "", {ID_INCREMENTAL_BUILD, ID_FULL_BUILD}, {ID_DEPLOY, ID_RUN, ID_DEBUG}},
  };
  for (const auto& [edition, selected, enabled, grayed] : cases) {
    SCOPED_TRACE(selected);
    host::SetEdition(edition);
    PainterDriver painter(edition == kEditionWorkspace && selected != "archive" ? PainterRoot::Workspace
                                                                                : PainterRoot::Sandbox);
    if (!selected.empty()) painter.tree().Select(selected);
    for (const UINT command : enabled) EXPECT_TRUE(painter.IsEnabled(command)) << command;
    for (const UINT command : grayed) EXPECT_FALSE(painter.IsEnabled(command)) << command;
  }
}

TEST_F(BuildRunTest, BuildRunAndDebugActOnTheFirstSelectedWorkspaceOrTarget) {
  struct Case {
    std::string selected;
    UINT command;
    Texts requests;
  };
  const Case cases[] = {
      {"", ID_ITEM_INCREMENTAL_BUILD, {"Incremental build of sales", "Incremental build of stock"}},
      {"", ID_FULL_BUILD, {"Full build of sales", "Full build of stock"}},
      {"stock", ID_INCREMENTAL_BUILD, {"Incremental build of stock"}},
      {"sales", ID_ITEM_FULL_BUILD, {"Full build of sales"}},
      {"stock", ID_RUN, {"Run stock"}},
      {"stock", ID_DEBUG, {"Debug stock"}},
      {"sales/orders.kwl", ID_FULL_BUILD, {}},
      {"sales/orders.kwl", ID_RUN, {}},
      {"sales/orders.kwl/w_orders", ID_DEBUG, {}},
  };
  PainterDriver painter(PainterRoot::Workspace);
  for (const auto& [selected, command, requests] : cases) {
    SCOPED_TRACE(selected + " " + std::to_string(command));
    const std::size_t before = Requests().size();
    painter.tree().Select(selected);
    painter.Command(command);
    const Texts after = Requests();
    EXPECT_THAT(Texts(after.begin() + before, after.end()), ElementsAreArray(requests));
  }
}

// The workspace runs and debugs through the environment's own command, which takes the current target.
TEST_F(BuildRunTest, RunOfTheWorkspaceIsTheEnvironmentsRunOfTheCurrentTarget) {
  PainterDriver painter(PainterRoot::Workspace);
  painter.tree().Select("stock");
  painter.Command(ID_ITEM_FULL_BUILD);
  painter.tree().Select("");
  painter.Command(ID_RUN);
  painter.Command(ID_DEBUG);
  EXPECT_THAT(Requests(), ElementsAre("Full build of stock", "Run stock", "Debug stock"));
}

TEST_F(BuildRunTest, InEditionsWithoutWorkspacesBuildsTheApplicationWhateverIsSelected) {
  host::SetEdition(kEditionReports);
  host::OpenApplication("orders", {TestPath("orders.kwl")});
  PainterDriver painter;
  painter.Command(ID_INCREMENTAL_BUILD);
  painter.Command(ID_FULL_BUILD);
  EXPECT_THAT(Requests(), ElementsAre("Incremental build of orders", "Full build of orders"));
}

TEST_F(BuildRunTest, AWorkspaceRebuildWaitsForEveryObjectPainter) {
  PainterDriver painter(PainterRoot::Workspace);
  const HWND source = OpenInPainter(painter, "stock/shared.kwl/f_total");
  painter.tree().Select("");
  ExpectMessage("KW cannot rebuild while painter is open.");
  painter.Command(ID_FULL_BUILD);
  EXPECT_THAT(Requests(), IsEmpty());

  // A target builds with its own painters open.
  painter.tree().Select("stock");
  painter.Command(ID_FULL_BUILD);
  EXPECT_THAT(Requests(), ElementsAre("Full build of stock"));
  SendMessageA(source, WM_CLOSE, 0, 0);
}

// The build lets messages through, as the environment's progress does, so the user can act meanwhile.
TEST_F(BuildRunTest, WhileATargetBuildsEditAndTheEnvironmentsCommandsWait) {
  PainterDriver painter(PainterRoot::Workspace);
  painter.tree().Select("sales");
  PostMessageA(painter.window(), WM_COMMAND, ID_EDIT, 0);
  PostMessageA(environment().frameWindow, WM_COMMAND, ID_CLOSE, 0);
  PostMessageA(painter.window(), WM_COMMAND, ID_FULL_BUILD, 0);
  ExpectMessage("Cannot edit an object when a full or incremental build is in progress.");
  ExpectMessage("This cannot be done while a build is in progress.");
  ExpectMessage("A build is in progress already.");
  painter.Command(ID_ITEM_INCREMENTAL_BUILD);

  EXPECT_THAT(Requests(), ElementsAre("Incremental build of sales"));
  EXPECT_TRUE(GetService<IUB_Workspace>(environment().services));
  EXPECT_FALSE(host::IsBuildInProgress());
}

TEST_F(BuildRunTest, APainterClosedWhileItsTargetBuildsIsNotTouchedAfterwards) {
  PainterDriver painter(PainterRoot::Workspace);
  painter.tree().Select("sales");
  PostMessageA(painter.window(), WM_CLOSE, 0, 0);
  painter.Command(ID_ITEM_FULL_BUILD);

  EXPECT_FALSE(IsWindow(painter.window()));
  EXPECT_THAT(Requests(), ElementsAre("Full build of sales"));
}

TEST_F(BuildRunTest, DeployOfTheWorkspaceWaitsForEveryPainterAndOfATargetForItsOwn) {
  PainterDriver painter(PainterRoot::Workspace);
  const HWND source = OpenInPainter(painter, "sales/orders.kwl/w_orders");

  painter.tree().Select("");
  ExpectMessage("Cannot create runtime when another painter is open.");
  painter.Command(ID_DEPLOY);
  painter.tree().Select("sales");
  ExpectMessage("Cannot create runtime when another painter is open.");
  painter.Command(ID_DEPLOY);
  painter.tree().Select("stock");
  painter.Command(ID_DEPLOY);
  EXPECT_THAT(Requests(), ElementsAre("Deploy stock"));

  SendMessageA(source, WM_CLOSE, 0, 0);
  painter.tree().Select("");
  painter.Command(ID_DEPLOY);
  EXPECT_THAT(Requests(), ElementsAre("Deploy stock", "Deploy sales", "Deploy stock"));
}

// shared.kwl is in both targets, so the user chooses where its project deploys.
TEST_F(BuildRunTest, AProjectDeploysInTheChosenTargetAndNotAtAllWhenTheChoiceIsCancelled) {
  PutEntries("shared.kwl", {{"p_site.jjj", "x"}, {"p_site.srj", "x"}});
  PainterDriver painter;
  painter.SelectRows("shared.kwl", {"p_site"});
  ExpectTargetChooser({"sales", "stock"}, "");
  painter.Command(ID_DEPLOY);
  EXPECT_THAT(host::TakeOpenPainterCalls(), IsEmpty());

  ExpectTargetChooser({"sales", "stock"}, "stock");
  painter.Command(ID_DEPLOY);
  const auto calls = host::TakeOpenPainterCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].environment, &TargetEnvironment("stock.kwt"));
  EXPECT_EQ(calls[0].painter, 1076u);
  EXPECT_EQ(FieldText(calls[0].request.entryName), "p_site");
  EXPECT_EQ(FieldText(calls[0].request.libraryPath), TestPath("shared.kwl"));
  EXPECT_EQ(calls[0].request.mode, OpenMode::Run);
  EXPECT_EQ(calls[0].request.requestCode, 0);
  EXPECT_EQ(calls[0].url, "");
  EXPECT_TRUE(calls[0].duringBuild);
  EXPECT_FALSE(host::IsBuildInProgress());
  EXPECT_THAT(Requests(), ElementsAre("Deploy p_site (" + TestPath("shared.kwl") + ")"));
}

TEST_F(BuildRunTest, AProjectWaitsForThePaintersOfTheChosenTargetOnly) {
  PutEntries("shared.kwl", {{"p_site.jjj", "x"}, {"p_site.srj", "x"}});
  PainterDriver painter(PainterRoot::Workspace);
  const HWND source = OpenInPainter(painter, "stock/shared.kwl/f_total");
  host::TakeOpenPainterCalls();
  PainterDriver list;
  list.SelectRows("shared.kwl", {"p_site"});
  ExpectTargetChooser({"sales", "stock"}, "stock");
  ExpectMessage("Cannot create runtime when another painter is open.");
  list.Command(ID_DEPLOY);
  EXPECT_THAT(host::TakeOpenPainterCalls(), IsEmpty());

  ExpectTargetChooser({"sales", "stock"}, "sales");
  list.Command(ID_DEPLOY);
  EXPECT_EQ(host::TakeOpenPainterCalls().size(), 1u);
  SendMessageA(source, WM_CLOSE, 0, 0);
}

TEST_F(BuildRunTest, AProjectThatNoTargetHoldsDeploysInTheEnvironmentsOwnRecord) {
  PutEntries("archive\\old.kwl", {{"p_old.jjj", "x"}, {"p_old.srj", "x"}});
  PainterDriver painter;
  painter.SelectRows("archive/old.kwl", {"p_old"});
  painter.Command(ID_DEPLOY);
  const auto calls = host::TakeOpenPainterCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].environment, &environment());
}

// A web target builds and deploys its files; a folder target only builds them.
TEST_F(BuildRunTest, FilesBuildAndDeployThroughTheDefaultTarget) {
  for (const std::string type : {"web", "folder"}) {
    SCOPED_TRACE(type);
    MakeFile(type + "\\index.htm", "<p>");
    MakeFile(type + "\\pages\\about.htm", "<p>");
    OpenWorkspace(MakeWorkspace(type + ".kww", {MakeWebTarget(type + "\\site.kwt", type)}));
    PainterDriver painter(PainterRoot::Workspace);
    const std::size_t before = Requests().size();
    painter.tree().Select("site");
    painter.list().SelectRows({"index.htm", "pages"});
    painter.Command(ID_BUILD);
    painter.Command(ID_DEPLOY);

    const std::string index = TestPath(type + "\\index.htm");
    const std::string pages = TestPath(type + "\\pages");
    Texts expected = {"Build " + index, "Build " + pages};
    if (type == "web") expected.insert(expected.end(), {"Deploy " + index, "Deploy " + pages});
    const Texts after = Requests();
    EXPECT_THAT(Texts(after.begin() + before, after.end()), ElementsAreArray(expected));
  }
}

TEST_F(BuildRunTest, RunPreviewRunsTheSelectedWindowsAndRecordpanesInTheFirstOnesTarget) {
  PutEntries("orders.kwl", {{"r_open.rpo", "x"}, {"r_open.srd", "x"}});
  PainterDriver painter(PainterRoot::Workspace);
  painter.SelectRows("sales/orders.kwl", {"w_invoice", "m_orders", "r_open"});
  painter.Command(ID_RUN_PREVIEW);

  const auto calls = host::TakeOpenPainterCalls();
  ASSERT_EQ(calls.size(), 2u);
  // In the order in which the list shows them.
  const std::pair<std::string, UINT> expected[] = {{"r_open", 1060}, {"w_invoice", 1050}};
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(calls[i].environment, &TargetEnvironment("sales.kwt"));
    EXPECT_EQ(FieldText(calls[i].request.entryName), expected[i].first);
    EXPECT_EQ(FieldText(calls[i].request.libraryPath), TestPath("orders.kwl"));
    EXPECT_EQ(calls[i].painter, expected[i].second);
    EXPECT_EQ(calls[i].request.requestCode, expected[i].second);
    EXPECT_EQ(calls[i].request.mode, OpenMode::Run);
  }
  EXPECT_THAT(Requests(), ElementsAre("Run r_open", "Run w_invoice"));
}

TEST_F(BuildRunTest, RunPreviewTellsWhenNoTargetOrNoApplicationCanRunTheEntry) {
  {
    PainterDriver painter;
    painter.SelectRows("archive/old.kwl", {"w_old"});
    ExpectMessage("w_old is not in any target in your current workspace.");
    painter.Command(ID_RUN_PREVIEW);
  }
  host::CloseWorkspace();
  PainterDriver painter;
  painter.SelectRows("orders.kwl", {"w_orders"});
  ExpectMessage("There must be an opened workspace with Kestrelworks targets to complete this operation.");
  painter.Command(ID_RUN_PREVIEW);
  EXPECT_THAT(host::TakeOpenPainterCalls(), IsEmpty());
}

}  // namespace
