#include "api/object_dialogs.h"
#include "host/viduv90/controls.h"
#include "library/dialogs/library_selection.h"
#include "platform/development_services.h"
#include "resources/library/object_dialog_ids.h"
#include "resources/painter/library_command_ids.h"
#include "tests/library/library_test.h"

namespace {

std::string WindowSource(const std::string& name, const std::string& title) {
  return Format("global type %s from window\r\nstring is_title = \"%s\"\r\nend type\r\n", name, title);
}

class InObjectDialogTest : public EnvironmentTest {
 protected:
  ObjDlgResult OpenIn(ObjectKind kind, const char* name, std::function<void(DialogDriver&)> script,
                      BOOL withoutSearch = FALSE) {
    ExpectDialog(std::move(script));
    return KL_OpenObjectInObjectDlg(&app, kind, frame(), name, withoutSearch, 7);
  }

  /// Runs the browse dialog from the open-in-object dialog, which ends with what it found.
  ObjDlgResult Browse(std::function<void(DialogDriver&)> script) {
    return OpenIn(ObjectKind::Window, nullptr, [&](DialogDriver& opener) {
      ExpectDialog(script);
      opener.Click(IDC_BROWSE);
    });
  }

  // Left out of the dialog's list, yet first in the application's and holding the name that the tests look
  // for.
  const std::string hidden = MakeLibrary("hidden.kwl", {{"w_inbox.srw"}, {"w_inbox.win"}});
  const std::string longName = "w_" + std::string(45, 'x');
  const std::string first = MakeLibrary("first.kwl", {{"w_main.srw", WindowSource("w_main", "The Frame")},
                                                      {"w_main.win"},
                                                      // Too long a name to be opened; cut, it would
                                                      // name the one after it.
                                                      {longName + ".srw", WindowSource(longName, "frame")},
                                                      {longName + ".win"},
                                                      {longName.substr(0, 40) + ".srw"},
                                                      {longName.substr(0, 40) + ".win"},
                                                      {"w_nodot"}});
  const std::string second =
      MakeLibrary("second.kwl", {{"w_inbox.srw", WindowSource("w_inbox", "frames")}, {"w_inbox.win"}});
  IUB_Environment& app = OpenTarget({hidden, first, second});
};

TEST_F(InObjectDialogTest, TheKindIsTheEditionsOwn) {
  struct Case {
    std::uint32_t edition;
    int kind;
    std::string label;
  };
  const Case cases[] = {
      {kEditionWorkspace, 30, "&Queries:"},      {kEditionRecordpanes, 30, "&Queries:"},
      {kEditionRecordpanes, 31, "&Reports:"},    {kEditionWorkspace, 31, "&Reports:"},
      {kEditionWorkspace, 32, "&User Objects:"}, {kEditionRecordpanes, 32, "&Windows:"},
  };
  for (const Case& remap : cases) {
    host::SetEdition(remap.edition);
    const ObjDlgResult result = OpenIn(ObjectKind{remap.kind}, nullptr, [&](DialogDriver& dialog) {
      EXPECT_EQ(dialog.Text(IDC_ENTRY_LABEL), remap.label) << remap.kind;
      dialog.Click(IDCANCEL);
    });
    EXPECT_EQ(result.action, ObjDlgAction::Cancelled);
  }
}

TEST_F(InObjectDialogTest, ThePresetNameSelectsTheLibraryThatHoldsIt) {
  host::SetEdition(kEditionRecordpanes);
  sys_ProfileSetString(&app, "Development", "HiddenLibraries", hidden.c_str());
  dev_SetCurrentLibrary(&app, first.c_str());
  // A name that no listed library holds leaves the selection on the second line, for a kind of its own.
  OpenIn(ObjectKind::Window, "w_none", [&](DialogDriver& dialog) {
    EXPECT_THAT(SelectedLibraries(dialog.hwnd()), Contains(second));
    dialog.Click(IDCANCEL);
  });
  const ObjDlgResult result = OpenIn(ObjectKind::Window, "w_inb", [&](DialogDriver& dialog) {
    EXPECT_THAT(dialog.Lines(IDC_LIBRARY_LIST), ElementsAre(first, second));
    EXPECT_THAT(SelectedLibraries(dialog.hwnd()), Contains(second));
    EXPECT_THAT(dialog.Lines(IDC_LIST), Contains(HasSubstr("w_inbox")));
    dialog.Select(IDC_LIST, "w_inbox");
    dialog.Screenshot();
    dialog.Click(IDOK);
  });
  EXPECT_EQ(result.action, ObjDlgAction::Open);
  EXPECT_STREQ(result.name, "w_inbox");
  EXPECT_EQ(result.library, second);
  EXPECT_EQ(result.kind, ObjectKind{0});
}

TEST_F(InObjectDialogTest, OkTakesTheChoiceAsItStands) {
  const ObjDlgResult result = OpenIn(
      ObjectKind::Window, "w_main",
      [&](DialogDriver& dialog) {
        dialog.SetText(IDC_NAME, "");
        EXPECT_FALSE(dialog.IsEnabled(IDOK));
        dialog.SetText(IDC_NAME, "1 no name");
        dialog.Click(IDOK);
      },
      TRUE);
  EXPECT_EQ(result.action, ObjDlgAction::Open);
  EXPECT_STREQ(result.name, "1 no name");
}

TEST_F(InObjectDialogTest, ANameTooLongForTheFieldIsRefusedAndNeverCutIntoAnother) {
  dev_SetCurrentLibrary(&app, first.c_str());
  SetLibrarySelection(&app, (first + ";").c_str());
  const auto chooseLongName = [&](DialogDriver& dialog) {
    dialog.Select(IDC_LIST, longName);
    ExpectMessage("'" + longName + "' is an invalid name.");
    dialog.Click(IDOK);
    EXPECT_TRUE(IsWindowVisible(dialog.hwnd()));
    dialog.Click(IDCANCEL);
  };
  ExpectDialog(chooseLongName);
  EXPECT_EQ(KL_OpenObjectDlg(&app, ObjectKind::Window, frame()).action, ObjDlgAction::Cancelled);
  EXPECT_EQ(OpenIn(ObjectKind::Window, nullptr, chooseLongName).action, ObjDlgAction::Cancelled);
  ObjDlgResult inherited{};
  ExpectDialog(chooseLongName);
  EXPECT_EQ(KL_InheritObjectDlg(&inherited, &app, ObjectKind::Window, frame())->action,
            ObjDlgAction::Cancelled);
  ExpectDialog(chooseLongName);
  KL_DeleteObjectDlg(&app, ObjectKind::Form, frame());
  EXPECT_TRUE(EntryText(first, longName.substr(0, 40) + ".srw"));
}

TEST_F(InObjectDialogTest, BrowseFindsAnObjectByATextInItsSource) {
  const ObjDlgResult result = Browse([&](DialogDriver& browse) {
    EXPECT_EQ(browse.Title(), "Browse Windows");
    EXPECT_FALSE(browse.IsEnabled(IDC_BROWSE));
    SendMessageA(browse.Control(IDC_LIST), LB_SETSEL, TRUE, -1);
    browse.SetText(IDC_NAME, "FRAME");
    EXPECT_TRUE(browse.IsEnabled(IDC_BROWSE));

    browse.Check(IDC_MATCH_CASE);
    ExpectMessage("Match not found on \"FRAME\" in selected libraries.");
    browse.Click(IDC_BROWSE);
    EXPECT_FALSE(browse.IsEnabled(IDOK));

    browse.Check(IDC_MATCH_CASE, false);
    browse.Click(IDC_BROWSE);
    EXPECT_EQ(browse.Text(IDC_RESULT_HEADING), "2 Matches Found On \"frame\":");
    const auto lines = browse.Lines(IDC_LIBRARY_LIST);
    const auto inbox = std::ranges::find_if(
        lines, [](const std::string& line) { return line.find("w_inbox") != std::string::npos; });
    ASSERT_NE(inbox, lines.end());
    EXPECT_THAT(lines, testing::Not(Contains(HasSubstr("w_xx"))));
    browse.Screenshot();
    SendMessageA(browse.Control(IDC_LIBRARY_LIST), LB_SETCURSEL, inbox - lines.begin(), 0);
    browse.Click(IDOK);
  });
  EXPECT_EQ(result.action, ObjDlgAction::Open);
  EXPECT_STREQ(result.name, "w_inbox");
  EXPECT_EQ(result.library, second);
}

TEST_F(InObjectDialogTest, CancelInBrowseShowsTheOpenerAgain) {
  const ObjDlgResult result = OpenIn(ObjectKind::Window, nullptr, [&](DialogDriver& opener) {
    ExpectDialog([&](DialogDriver& browse) {
      EXPECT_FALSE(IsWindowVisible(opener.hwnd()));
      browse.Click(IDCANCEL);
    });
    opener.Click(IDC_BROWSE);
    EXPECT_TRUE(IsWindowVisible(opener.hwnd()));
    opener.Click(IDCANCEL);
  });
  EXPECT_EQ(result.action, ObjDlgAction::Cancelled);
}

TEST_F(InObjectDialogTest, TheOpenDialogOpensWhatBrowseFound) {
  ExpectDialog([&](DialogDriver& opener) {
    ExpectDialog([&](DialogDriver& browse) {
      SendMessageA(browse.Control(IDC_LIST), LB_SETSEL, TRUE, -1);
      browse.SetText(IDC_NAME, "the frame");
      browse.Click(IDC_BROWSE);
      browse.Click(IDOK);
    });
    opener.Click(IDC_BROWSE);
  });
  const ObjDlgResult result = KL_OpenObjectDlg(&app, ObjectKind::Window, frame());
  EXPECT_EQ(result.action, ObjDlgAction::Open);
  EXPECT_STREQ(result.name, "w_main");
  EXPECT_EQ(result.library, first);
  EXPECT_EQ(CurrentLibrary(&app), first);
}

}  // namespace
