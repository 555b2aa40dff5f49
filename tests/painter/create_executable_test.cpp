/*
 * Drives the wizard that builds a launcher executable from an application's objects, and reads
 * back what it leaves: the executable's entries, the record in the library's default.* entries,
 * and the initialization file. The main fixture opens an application with two connection profiles
 * and a painter; CreateExecutable then goes through the three pages to Finish. Questions that come
 * up on the way must be announced before it is called. The fault tests run Finish over an old
 * executable and accept the old one with a notice, a notice of where its content waits, or a
 * complete new one.
 */
#include <regex>

#include <commctrl.h>

#include "base/library_file.h"
#include "resources/library/launcher_ids.h"
#include "tests/painter/painter_test.h"
#include "tests/support/faults.h"
#include "tests/support/sample_workspace.h"
#include "tests/support/waiting.h"

namespace {

/// What the user is told where the old executable could not come back.
const std::regex kWaitsAside(R"(could not be put back in its place\.\nWhat it held before is in (.*)\.)");

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::Not;

constexpr int kNext = 0x3024;
constexpr int kFinish = 0x3025;

// A short source that the rebuild takes: a head with the ancestor, and the closing line.
// ARebuildWithErrorsBuildsNoExecutable leaves out the ancestor and the end.
std::string Source(const std::string& name, const std::string& ancestor) {
  return "global type " + name + " from " + ancestor + "\r\nend type\r\n";
}

/// The application "shop" of the reports edition, whose library shop.kwl holds a form, a report, a
/// pipeline and what the wizard never offers.
class CreateExecutableTest : public EnvironmentTest {
 protected:
  CreateExecutableTest() {
    host::CloseWorkspace();
    host::SetEdition(kEditionReports | kEditionRestricted);
    // Of these the wizard offers d_sales, p_copy and w_orders. The function f_total and the entry
    // w_orders@1 are there to be left out.
    library_ = MakeLibrary("shop.kwl",
                           {{"shop.sra", Source("shop", "application")},
                            {"shop.apl", "compiled"},
                            {"w_orders.srw", Source("w_orders", "window")},
                            {"w_orders.win", "compiled", "The orders"},
                            {"d_sales.srd", "release 9;"},
                            {"d_sales.rpo", "compiled", "Sales\r\nby month"},
                            {"p_copy.srp", "PIPELINE(source_connect=Sales,destination_connect=Archive,)"},
                            {"f_total.srf", Source("f_total", "function_object")},
                            {"f_total.fun", "compiled"},
                            {"w_orders@1.rpo", "compiled"}});
    host::OpenApplication("shop", {library_});
    // Both profiles are named in the pipeline p_copy, and each gets a section in the
    // initialization file. Sales is also the current one, so its values appear a second time under
    // [database].
    host::SaveConnectionProfile("Sales", {"DBMS=ODBC", "database=sales", "DatabasePassWord=secret"});
    host::SaveConnectionProfile("Archive", {"DBMS=ODBC", "database=archive"});
    host::SetCurrentProfile("Sales");
    executable_ = TestPath("shop.exe");
    painter_.emplace();
  }

  /// The wizard's buttons change by posted messages.
  static void Press(DialogDriver& sheet, int button) {
    // The messages are handled first, so that the button is clicked in the state that the last
    // input gave it.
    PumpMessages();
    sheet.Click(button);
  }

  /// Fills the first page, whose edits must all hold a text.
  void NameExecutable(DialogDriver& sheet, const std::string& name) {
    sheet.SetText(IDC_LAUNCHER_EXECUTABLE, name);
    sheet.SetText(IDC_LAUNCHER_ICON, TestPath("shop.ico"));
  }

  /// Runs the wizard to its end: the name of the executable, every object, and a toolbar text for the form.
  void CreateExecutable(const std::string& name, const std::string& text = "Orders") {
    ExpectDialog([&](DialogDriver& sheet) {
      NameExecutable(sheet, name);
      PumpMessages();
      sheet.Screenshot();
      Press(sheet, kNext);
      // The second page of a first run opens with nothing checked, and Next stays gray until
      // something is.
      sheet.Click(IDC_LAUNCHER_SELECT_ALL);
      PumpMessages();
      sheet.Screenshot();
      Press(sheet, kNext);
      sheet.Select(IDC_LAUNCHER_ITEMS, "w_orders");
      sheet.SetText(IDC_LAUNCHER_TEXT, text);
      PumpMessages();
      sheet.Screenshot();
      Press(sheet, kFinish);
    });
    painter_->Command(ID_CREATE_EXECUTABLE);
  }

  /// Finish under a fault, over an executable that stands: either the old one stays and the user is told, or
  /// the new one is complete, with its initialization file.
  void FinishOverTheOldExecutable(Fault& fault) {
    MakeFile("shop.exe", "old");
    // Lines may stand on the Errors tab already, so only growth from here on counts as a notice.
    const std::size_t errors = OutputLines(host::kErrorsTab).size();
    ExpectDialog([&](DialogDriver& sheet) {
      NameExecutable(sheet, "shop");
      Press(sheet, kNext);
      // From the second run on, the recorded objects are checked already.
      if (sheet.IsEnabled(IDC_LAUNCHER_SELECT_ALL)) sheet.Click(IDC_LAUNCHER_SELECT_ALL);
      Press(sheet, kNext);
      fault.During([&] { Press(sheet, kFinish); });
    });
    painter_->Command(ID_CREATE_EXECUTABLE);
    const std::vector<ShownMessage> shown = TakeMessages();
    // The match points into the text of the message that it was found in, so it is read only while
    // shown is alive, and only if find_if found one.
    std::smatch aside;
    const auto toldAside = std::ranges::find_if(shown, [&](const ShownMessage& message) {
      return std::regex_search(message.text, aside, kWaitsAside);
    });
    // Three ends are accepted. With the old text still in place, a message or a new error line
    // must say so; with a notice of where the old content waits, that file must hold the old text;
    // otherwise the new executable and its initialization file must both be there.
    if (FileText("shop.exe") == "old") {
      const bool told = !shown.empty() || OutputLines(host::kErrorsTab).size() > errors;
      EXPECT_TRUE(told);
    } else if (toldAside != shown.end()) {
      const std::string where = aside[1];
      EXPECT_EQ(FileText(where), "old");
      DeleteFileA(where.c_str());
    } else {
      EXPECT_THAT(EntryNames(executable_), Contains("w_kwstyle_frame.win"));
      EXPECT_TRUE(FileText("shop.ini"));
    }
    // Both files go, so that the next fault starts without an initialization file that an earlier
    // run made.
    DeleteFileA(executable_.c_str());
    DeleteFileA(TestPath("shop.ini").c_str());
  }

  std::string library_;
  std::string executable_;
  // Optional because it is built last, once the constructor has opened the application. As the
  // last member it is also destroyed first.
  std::optional<PainterDriver> painter_;
};

TEST_F(CreateExecutableTest, BuildsTheLauncherFromTheCheckedObjects) {
  EXPECT_TRUE(painter_->IsEnabled(ID_CREATE_EXECUTABLE));
  CreateExecutable("shop");

  EXPECT_THAT(EntryNames(executable_),
              IsSupersetOf({"w_orders.win", "d_sales.rpo", "p_copy.srp", "default.apl", "m_kwstyle_frame.men",
                            "m_kwstyle_frame.srm", "w_kwstyle_frame.win", "w_kwstyle_frame.srw",
                            "w_kwstyle_frame_ancestor.win", "m_kwstyle_menu_ancestor.men"}));
  const auto names = EntryNames(library_);
  EXPECT_THAT(names, IsSupersetOf({"default.sra", "default.apl", "default.srj"}));
  EXPECT_THAT(names, Not(Contains("m_kwstyle_frame.men")));
  EXPECT_THAT(*EntryText(executable_, "m_kwstyle_frame.srm"), HasSubstr("this.ToolBarItemText=\"Orders\""));
  // An OBJ line holds the name, a letter for the kind, the toolbar text, the picture in the fifth
  // place, and at the end 1 for a hidden report, as ThePagesKeepTheirRules shows.
  EXPECT_EQ(*EntryText(library_, "default.srj"),
            "EXE:" + executable_ + "," + TestPath("shop.ico") +
                ",KestrelLauncher,1\r\nPVS:1,0,0,1\r\nPVN:1,0,0,1\r\nFVS:1,0,0,1\r\n"
                "FVN:1,0,0,1\r\nOBJ:d_sales,r,,,,0\r\nOBJ:p_copy,p,,,,0\r\n"
                // A text for a row without a picture gives it the first one.
                "OBJ:w_orders,f,Orders,,Custom001!,0\r\n");

  const std::string ini = *FileText("shop.ini");
  EXPECT_THAT(ini, HasSubstr("[Sales]\r\nDBMS=ODBC\r\ndatabase=sales\r\nDatabasePassWord=secret\r\n"));
  EXPECT_THAT(ini, HasSubstr("[database]\r\nDBMS=ODBC\r\ndatabase=sales\r\n"));
  EXPECT_THAT(ini, HasSubstr("[Archive]\r\nDBMS=ODBC\r\ndatabase=archive\r\n"));
}

// The launcher stops unless its initialization file is there, so one is made also where the environment
// has no profile to put in it; one that the user has already keeps what it holds.
TEST_F(CreateExecutableTest, LeavesAnInitializationFileWithoutACurrentProfile) {
  host::SetCurrentProfile("");
  CreateExecutable("shop");
  // An empty file is not a missing one: for that FileText would give nothing, which does not equal
  // an empty text.
  EXPECT_EQ(FileText("shop.ini"), "");
  EXPECT_THAT(EntryNames(executable_), Contains("default.apl"));

  const std::string settings = "[database]\r\nDBMS=ODBC\r\n";
  MakeFile("shop.ini", settings);
  // The first run left a record, so the command now asks about it. No makes the wizard start with
  // nothing checked, as CreateExecutable needs when it clicks Select All.
  ExpectMessage("Do you want to reuse the objects", IDNO);
  ExpectMessage("Replace existing " + executable_ + "?", IDYES);
  CreateExecutable("shop");
  EXPECT_EQ(FileText("shop.ini"), settings);
}

// Without a profile to export, the module alone makes the file.
TEST_F(CreateExecutableTest, AnInitializationFileThatCannotBeMadeLeavesTheOldExecutable) {
  host::SetCurrentProfile("");
  // Which questions come up depends on the call that fails, so they cannot be announced one by
  // one.
  AnswerEveryMessage(IDYES);
  for (const CallKind kind : {CallKind::File, CallKind::LookUp})
    ForEveryFault(kind, [&](Fault& fault) { FinishOverTheOldExecutable(fault); });
}

TEST_F(CreateExecutableTest, TheNextRunOffersWhatWasRecorded) {
  CreateExecutable("shop");
  ExpectMessage("Do you want to reuse the objects", IDYES);
  std::string name;
  Texts listed;
  std::string text;
  ExpectDialog([&](DialogDriver& sheet) {
    name = sheet.Text(IDC_LAUNCHER_EXECUTABLE);
    // No Select All is needed on the way: the recorded objects are checked already, so Next is
    // enabled.
    Press(sheet, kNext);
    Press(sheet, kNext);
    listed = sheet.Lines(IDC_LAUNCHER_ITEMS);
    sheet.Select(IDC_LAUNCHER_ITEMS, "w_orders");
    text = sheet.Text(IDC_LAUNCHER_TEXT);
  });
  painter_->Command(ID_CREATE_EXECUTABLE);

  EXPECT_EQ(name, executable_);
  EXPECT_THAT(listed, ElementsAre("d_sales", "p_copy", "w_orders"));
  EXPECT_EQ(text, "Orders");
}

TEST_F(CreateExecutableTest, ThePagesKeepTheirRules) {
  ExpectDialog([&](DialogDriver& sheet) {
    NameExecutable(sheet, "shop");
    sheet.SetText(IDC_LAUNCHER_PRODUCT_VERSION, "1,2");
    Press(sheet, kNext);
    // A version number out of form is corrected, and the page stays.
    EXPECT_EQ(sheet.Text(IDC_LAUNCHER_PRODUCT_VERSION), "1,2,0,0");
    sheet.SetText(IDC_LAUNCHER_TITLE, "");
    PumpMessages();
    EXPECT_FALSE(sheet.IsEnabled(kNext));
    sheet.SetText(IDC_LAUNCHER_TITLE, "Shop");
    Press(sheet, kNext);

    EXPECT_TRUE(sheet.IsEnabled(IDC_LAUNCHER_SELECT_ALL));
    EXPECT_FALSE(sheet.IsEnabled(IDC_LAUNCHER_DESELECT_ALL));
    sheet.Click(IDC_LAUNCHER_SELECT_ALL);
    PumpMessages();
    EXPECT_FALSE(sheet.IsEnabled(IDC_LAUNCHER_SELECT_ALL));
    sheet.Click(IDC_LAUNCHER_DESELECT_ALL);
    PumpMessages();
    EXPECT_FALSE(sheet.IsEnabled(kNext));
    EXPECT_TRUE(sheet.IsChecked(IDC_LAUNCHER_DESELECT_ALL));
    sheet.Click(IDC_LAUNCHER_SELECT_ALL);
    Press(sheet, kNext);

    // Only a report can be hidden, and a hidden one has no button.
    EXPECT_TRUE(sheet.IsEnabled(IDC_LAUNCHER_HIDE_REPORT));
    sheet.Click(IDC_LAUNCHER_HIDE_REPORT);
    EXPECT_FALSE(sheet.IsEnabled(IDC_LAUNCHER_TEXT));
    sheet.Select(IDC_LAUNCHER_ITEMS, "w_orders");
    EXPECT_FALSE(sheet.IsEnabled(IDC_LAUNCHER_HIDE_REPORT));
    sheet.SetText(IDC_LAUNCHER_TEXT, "Orders");
    sheet.SetText(IDC_LAUNCHER_MICROHELP, "Show the orders");
    // Choosing no picture empties both texts just typed, so the record below has w_orders,f,,,,0.
    sheet.Select(IDC_LAUNCHER_PICTURE, "(None)");
    EXPECT_EQ(sheet.Text(IDC_LAUNCHER_TEXT), "");
    EXPECT_EQ(sheet.Text(IDC_LAUNCHER_MICROHELP), "");
    Press(sheet, kFinish);
  });
  painter_->Command(ID_CREATE_EXECUTABLE);

  EXPECT_THAT(*EntryText(library_, "default.srj"),
              HasSubstr("PVN:1,2,0,0\r\nFVS:1,0,0,1\r\nFVN:1,0,0,1\r\nOBJ:d_sales,r,,,,1\r\n"
                        "OBJ:p_copy,p,,,,0\r\nOBJ:w_orders,f,,,,0\r\n"));
  EXPECT_THAT(*EntryText(executable_, "m_kwstyle_frame.srm"), Not(HasSubstr("d_sales")));
}

TEST_F(CreateExecutableTest, CancelOnAnyPageChangesNothing) {
  for (int page = 0; page < 3; ++page) {
    ExpectDialog([&](DialogDriver& sheet) {
      NameExecutable(sheet, "shop");
      for (int next = 0; next < page; ++next) {
        // On the second page next is 1, and Next needs a checked object there. So page 0 cancels
        // at once, page 1 after one Next, and page 2 after two, on the last page.
        if (next == 1) sheet.Click(IDC_LAUNCHER_SELECT_ALL);
        Press(sheet, kNext);
      }
      sheet.Click(IDCANCEL);
    });
    painter_->Command(ID_CREATE_EXECUTABLE);
    EXPECT_FALSE(FileText("shop.exe")) << page;
    EXPECT_THAT(EntryNames(library_), Not(Contains("default.srj"))) << page;
  }
}

TEST_F(CreateExecutableTest, TextsWithQuotesAndTildesReachTheLauncherAsTyped) {
  CreateExecutable("sh'op~", "\"Or~ders\", ok");

  const std::string menu = *EntryText(TestPath("sh'op~.exe"), "m_kwstyle_frame.srm");
  // The tilde is the escape sign of the generated source. The typed text gets one before each of
  // its quotes and one before its own tilde; in the application's name the single quote gets one
  // as well, while the file on disk keeps the name as typed.
  EXPECT_THAT(menu, HasSubstr("this.Text=\"~\"Or~~ders~\", ok\""));
  const std::string application = *EntryText(library_, "default.sra");
  EXPECT_THAT(application, HasSubstr("ExeName=\"sh~'op~~.exe\""));
}

TEST_F(CreateExecutableTest, NoToReplacingTheExecutableKeepsTheOldOne) {
  MakeFile("shop.exe", "old");
  ExpectMessage("Replace existing " + executable_ + "?", IDNO);
  CreateExecutable("shop");
  EXPECT_EQ(FileText("shop.exe"), "old");
  EXPECT_THAT(EntryNames(library_), Not(Contains("default.srj")));
}

TEST_F(CreateExecutableTest, ARebuildWithErrorsBuildsNoExecutable) {
  // A source without an ancestor or an end, so the rebuild has something to report.
  PutEntries(library_, {{"w_broken.srw", "global type w_broken"}});
  const std::size_t errors = OutputLines(host::kErrorsTab).size();
  CreateExecutable("shop");
  EXPECT_GT(OutputLines(host::kErrorsTab).size(), errors);
  EXPECT_FALSE(FileText("shop.exe"));
  EXPECT_THAT(EntryNames(library_), Not(Contains("default.srj")));
}

TEST_F(CreateExecutableTest, ANameThatIsNoPathEndsWithAMessage) {
  ExpectMessage("is not a valid name for an executable file.");
  // Three characters and MAX_PATH more make 263, longer than the 260 that a plain Windows path can
  // have.
  CreateExecutable("c:\\" + std::string(MAX_PATH, 'a'));
  EXPECT_THAT(EntryNames(library_), Not(Contains("default.srj")));
}

using CreateExecutableInAWorkspace = EnvironmentTest;

// A workspace's targets each have an application, and the painter's own record has none: the wizard works
// in the current target's, which proposes the application's icon.
TEST_F(CreateExecutableInAWorkspace, TakesTheObjectsOfTheCurrentTargetsApplication) {
  host::SetEdition(kEditionReports);
  OpenWorkspace(MakeSampleWorkspace());
  const std::string executable = TestPath("orders.exe");
  PainterDriver painter(PainterRoot::Workspace);
  std::string icon;
  Texts buttons;
  ExpectDialog([&](DialogDriver& sheet) {
    // Read before anything is typed, so it is what the wizard proposes.
    icon = sheet.Text(IDC_LAUNCHER_ICON);
    sheet.SetText(IDC_LAUNCHER_EXECUTABLE, executable);
    PumpMessages();
    sheet.Click(kNext);
    sheet.Click(IDC_LAUNCHER_SELECT_ALL);
    PumpMessages();
    sheet.Click(kNext);
    buttons = sheet.Lines(IDC_LAUNCHER_ITEMS);
    PumpMessages();
    sheet.Click(kFinish);
  });
  painter.Command(ID_CREATE_EXECUTABLE);

  EXPECT_EQ(icon, TestPath("harbor\\orders\\orders.ico"));
  EXPECT_THAT(buttons, ElementsAre("r_open_orders", "r_order_lines"));
  EXPECT_THAT(EntryNames(executable), IsSupersetOf({"r_open_orders.rpo", "r_order_lines.rpo"}));
  EXPECT_THAT(EntryNames(TestPath("harbor\\orders\\orders.kwl")), Contains("default.srj"));
}

// One parameter of the fault tests: the kind of call that fails, the part of those calls that the
// case covers, and whether the failure comes before or after the call's effect. A share of {1, 4}
// is the second of four parts.
struct FaultCase {
  CallKind kind;
  support::FaultShare share;
  FaultTiming timing = FaultTiming::BeforeEffect;
};

// Finish makes some three hundred library calls: they are dealt out to cases of their own, so that each stays
// well inside a test's time.
class CreateExecutableFaultTest : public CreateExecutableTest,
                                  public testing::WithParamInterface<FaultCase> {};

TEST_P(CreateExecutableFaultTest, AFailureLeavesTheOldExecutableAndSaysSo) {
  AnswerEveryMessage(IDYES);
  const auto story = [&](Fault& fault) { FinishOverTheOldExecutable(fault); };
  // The faults that go on are tried at every third call of the case's share, to keep in time.
  const auto [kind, share, timing] = GetParam();
  ForEveryFault(kind, timing, {FaultMode::OneCall}, story, share);
  // The count is tripled while the index stays: {1, 4} becomes {1, 12}, a twelfth of the calls
  // instead of a quarter.
  ForEveryFault(kind, timing, {FaultMode::Persistent, FaultMode::CannotTell, FaultMode::LostShare}, story,
                {share.index, share.count * 3});
}

// Library calls are split into four shares for each of the two timings, which makes eight cases;
// with the two for file calls there are ten. A new share count needs as many cases to match, or
// some calls are never made to fail.
INSTANTIATE_TEST_SUITE_P(
    EveryCall, CreateExecutableFaultTest,
    testing::Values(FaultCase{CallKind::Library, {0, 4}}, FaultCase{CallKind::Library, {1, 4}},
                    FaultCase{CallKind::Library, {2, 4}}, FaultCase{CallKind::Library, {3, 4}},
                    FaultCase{CallKind::Library, {0, 4}, FaultTiming::AfterEffect},
                    FaultCase{CallKind::Library, {1, 4}, FaultTiming::AfterEffect},
                    FaultCase{CallKind::Library, {2, 4}, FaultTiming::AfterEffect},
                    FaultCase{CallKind::Library, {3, 4}, FaultTiming::AfterEffect},
                    FaultCase{CallKind::File, {}}, FaultCase{CallKind::File, {}, FaultTiming::AfterEffect}));

TEST_F(CreateExecutableTest, IsRefusedWhileAPainterHasAnObjectOpen) {
  painter_->SelectRows("shop.kwl", {"w_orders"});
  // The double click opens w_orders in its painter. Only the message is announced after it, so the
  // wizard must not come up.
  painter_->list().DoubleClick("w_orders");
  ExpectMessage("Cannot create runtime when another painter is open.");
  painter_->Command(ID_CREATE_EXECUTABLE);
  EXPECT_EQ(TakeMessages().at(0).caption, "Environment");
}

}  // namespace
