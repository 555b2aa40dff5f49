#include "platform/vm_dialogs.h"
#include "platform/vm_library.h"
#include "resources/scc/command_ids.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/environment_test.h"
#include "tests/support/painter_driver.h"
#include "tests/support/source_control.h"
#include "tests/support/user.h"

namespace {

using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;

std::string Window(const std::string& name, const std::string& ancestor = "window") {
  return "global type " + name + " from " + ancestor + "\r\nend type\r\n";
}

const std::string kRecordpane = "release 9;\r\nrecordpane(style=grid units=pixels)\r\n";

/// The lines of the command dialog that are checked.
Texts CheckedLines(DialogDriver& dialog) {
  Texts checked;
  const Texts lines = dialog.Lines(IDC_SCC_FILES);
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (SendMessageA(dialog.Control(IDC_SCC_FILES), CLM_GETCHECK, i, 0)) checked.push_back(lines[i]);
  return checked;
}

/// Presses OK in the command dialog and remembers what it offered checked.
void ExpectCommandDialog(Texts* checked = nullptr) {
  ExpectDialog([checked](DialogDriver& dialog) {
    if (checked) *checked = CheckedLines(dialog);
    dialog.Click(IDOK);
  });
}

/// Two developers, each with a folder of their own, share one archive.
class SourceControlStory : public EnvironmentTest {
 protected:
  SourceControlStory() : scc_(host::ProviderOptions{.reportsOutOfDate = true}) {}

  /// The workspace "shop" of the user, whose target "app" lists the library app.kwl beside it.
  std::string MakeShop(const std::string& user) {
    return MakeWorkspace(user + "\\shop.kww", {MakeTarget(user + "\\app.kwt", {user + "\\app.kwl"})});
  }

  /// Alice's app.kwl, with a window and a Recordpane that are compiled.
  void MakeFirstLibrary() {
    MakeLibrary("alice\\app.kwl", {{"w_main.srw", Window("w_main")},
                                   {"w_main.win", "compiled"},
                                   {"d_orders.srd", kRecordpane},
                                   {"d_orders.rpo", "compiled"}});
  }

  void ConnectAs(const std::string& user) {
    scc_.Connect(TestPath(user + "\\shop.kww"), user, host::kProviderName, TestPath(user));
  }

  std::string Revision(const std::string& user, const std::string& entry) {
    char version[MAX_PATH] = "";
    vm_LibEntryGetSccVersion(pool(), TestPath(user + "\\app.kwl").c_str(), entry.c_str(), version);
    return version;
  }

  /// The user works in a painter of the workspace, once the first refresh is over.
  void Session(const std::string& user, const std::function<void(PainterDriver&)>& work) {
    ConnectAs(user);
    PainterDriver painter(PainterRoot::Workspace);
    FinishRefresh();
    work(painter);
  }

  /// Runs the command, with OK in its dialog, between the refreshes that the painter starts.
  void Command(PainterDriver& painter, UINT id) {
    FinishRefresh();
    ExpectCommandDialog();
    painter.Command(id);
    FinishRefresh();
    EXPECT_THAT(scc_.TakeLog(), HasSubstr("Operation Completed"));
  }

  /// Has the provider asked again about the rows, and shows them anew.
  void RefreshStatus(PainterDriver& painter, const Texts& rows) {
    painter.SelectRows("app/app.kwl", rows);
    FinishRefresh();
    ExpectCommandDialog();
    painter.Command(ID_REFRESH_STATUS);
    FinishRefresh();
  }

  // The state images of the list.
  static constexpr int kMine = 1, kOthers = 2, kCurrent = 4, kOutOfDate = 5;

  SourceControlRig scc_;
};

TEST_F(SourceControlStory, TheFirstUserAddsALibraryThroughTheCommandDialog) {
  MakeFirstLibrary();
  MakeShop("alice");
  ConnectAs("alice");

  PainterDriver painter(PainterRoot::Workspace);
  painter.tree().Select("app/app.kwl");
  Texts offered;
  ExpectCommandDialog(&offered);
  painter.Command(ID_ADD_TO_SCC);

  EXPECT_THAT(offered, AllOf(Contains(HasSubstr("(w_main.srw)")), Contains(HasSubstr("(d_orders.srd)"))));
  const std::string log = scc_.TakeLog();
  EXPECT_THAT(
      log, AllOf(HasSubstr("d_orders.srd version 1.1 successfully added"), HasSubstr("Operation Completed")));
  EXPECT_TRUE(scc_.archive().Find("w_main.srw"));
  EXPECT_TRUE(scc_.archive().Find("d_orders.srd"));
}

TEST_F(SourceControlStory, TheSecondUserSeesTheFirstOnesWorkAndGetsIt) {
  MakeFirstLibrary();
  MakeShop("alice");
  MakeShop("bob");
  const Texts both = {"w_main", "d_orders"};

  Session("alice", [&](PainterDriver& painter) {
    painter.tree().Select("app/app.kwl");
    Command(painter, ID_ADD_TO_SCC);
  });
  Session("bob", [&](PainterDriver& painter) {
    painter.tree().Select("app/app.kwl");
    Command(painter, ID_GET_LATEST_VERSION);
  });
  EXPECT_EQ(EntryText("bob\\app.kwl", "w_main.srw"), Window("w_main"));
  EXPECT_EQ(EntryText("bob\\app.kwl", "d_orders.srd"), kRecordpane);

  Session("alice", [&](PainterDriver& painter) {
    painter.SelectRows("app/app.kwl", both);
    Command(painter, ID_CHECK_OUT);
    EXPECT_EQ(painter.list().StateImage("w_main"), kMine);
    PutEntries(TestPath("alice\\app.kwl"), {{"w_main.srw", Window("w_main") + "// changed\r\n"},
                                            {"d_orders.srd", kRecordpane + "// changed\r\n"}});
  });
  Session("bob", [&](PainterDriver& painter) {
    RefreshStatus(painter, both);
    EXPECT_EQ(painter.list().StateImage("w_main"), kOthers);
    EXPECT_EQ(painter.list().StateImage("d_orders"), kOthers);
  });
  Session("alice", [&](PainterDriver& painter) {
    painter.SelectRows("app/app.kwl", both);
    Command(painter, ID_CHECK_IN);
    EXPECT_EQ(painter.list().StateImage("w_main"), kCurrent);
  });
  Session("bob", [&](PainterDriver& painter) {
    RefreshStatus(painter, both);
    EXPECT_EQ(painter.list().StateImage("w_main"), kOutOfDate);
    painter.SelectRows("app/app.kwl", both);
    Command(painter, ID_GET_LATEST_VERSION);
    EXPECT_EQ(painter.list().StateImage("w_main"), kCurrent);
  });

  for (const std::string entry : {"w_main.srw", "d_orders.srd"}) {
    EXPECT_THAT(EntryText("bob\\app.kwl", entry), testing::Optional(HasSubstr("// changed")));
    EXPECT_EQ(EntryText("bob\\app.kwl", entry), EntryText("alice\\app.kwl", entry));
    EXPECT_EQ(Revision("bob", entry), "1.2");
    EXPECT_EQ(Revision("alice", entry), "1.2");
  }
}

/// A colleague checks in revisions that do not compile, and the user gets one at a time.
TEST_F(SourceControlStory, ARevisionThatDoesNotCompileIsKeptOrUndoneAsTheUserChooses) {
  MakeLibrary("alice\\app.kwl", {{"w_keep.srw", Window("w_keep")},
                                 {"w_keep.win", "compiled"},
                                 {"w_undo.srw", Window("w_undo")},
                                 {"w_undo.win", "compiled"}});
  MakeShop("alice");
  Session("alice", [&](PainterDriver& painter) {
    painter.SelectRows("app/app.kwl", {"w_keep", "w_undo"});
    Command(painter, ID_ADD_TO_SCC);
  });
  const std::string before = *EntryText("alice\\app.kwl", "w_undo.srw");
  for (const std::string name : {"w_keep", "w_undo"})
    scc_.Colleague("bob").CheckIn(name + ".srw", Window(name, "w_unknown"));

  const struct {
    std::string object;
    int button;
    std::string source;
    std::string revision;
  } cases[] = {{"w_keep", IDOK, Window("w_keep", "w_unknown"), "1.2"}, {"w_undo", IDCANCEL, before, "1.1"}};
  Session("alice", [&](PainterDriver& painter) {
    for (const auto& [object, button, source, revision] : cases) {
      painter.SelectRows("app/app.kwl", {object});
      FinishRefresh();
      painter.Command(ID_REFRESH_STATUS);
      painter.SelectRows("app/app.kwl", {object});
      ExpectMessage("failed to compile", button);
      Command(painter, ID_GET_LATEST_VERSION);

      EXPECT_EQ(EntryText("alice\\app.kwl", object + ".srw"), source) << object;
      EXPECT_EQ(Revision("alice", object + ".srw"), revision) << object;
    }
  });
}

/// Alice has added her library; the status cache of her next connection still says so when a colleague has
/// checked w_main out meanwhile.
class StatusesChangedElsewhere : public SourceControlStory {
 protected:
  StatusesChangedElsewhere() {
    MakeFirstLibrary();
    MakeShop("alice");
    Session("alice", [&](PainterDriver& painter) {
      painter.tree().Select("app/app.kwl");
      Command(painter, ID_ADD_TO_SCC);
    });
    scc_.Colleague("bob").CheckOut("w_main.srw");
    ConnectAs("alice");
  }
};

// A background refresh that learns other statuses has the painter show them; the refresh that its new
// listing queues ends the round.
TEST_F(StatusesChangedElsewhere, TheBackgroundRefreshShowsTheMarksThatItLearnt) {
  PainterDriver painter(PainterRoot::Workspace);
  painter.SelectRows("app/app.kwl", {"w_main"});
  ASSERT_EQ(painter.list().StateImage("w_main"), kCurrent);
  FinishRefresh();
  EXPECT_TRUE(WaitUntil([&] { return painter.list().StateImage("w_main") == kOthers; }));
  FinishRefresh();
  EXPECT_EQ(SourceControlState().state, SccRefreshState::Idle);
}

// Names that the provider cannot answer stay unknown, and are queued by every listing: the listing after a
// refresh queues one more, whose end lists nothing anew.
TEST_F(StatusesChangedElsewhere, NamesThatTheProviderCannotAnswerDoNotRefreshForGood) {
  for (const char* function : {"SccQueryInfo", "SccQueryInfoEx"})
    host::SetProviderResult(function, SccResult::AccessFailure, host::kEveryCall);
  PainterDriver painter(PainterRoot::Workspace);
  painter.SelectRows("app/app.kwl", {"w_main"});
  FinishRefresh();
  FinishRefresh();
  PumpMessages();
  EXPECT_EQ(SourceControlState().state, SccRefreshState::Idle);
  EXPECT_THAT(painter.Title(), Not(HasSubstr("(Initialization)")));
}

}  // namespace
