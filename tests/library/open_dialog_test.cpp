/*
 * Runs the open dialog from the caller's side and checks what it returns and what it leaves behind
 * in the profile, the library selection and the current library. Two libraries hold one window
 * each, with a menu in the first, and tests add further entries or libraries as they need them. A
 * script plays the user within the dialog, so checks on controls sit inside it and checks on the
 * result follow the call. The last test covers the separate call that explains a failed open.
 */
#include "library/dialogs/objects/open_dialog.h"

#include "library/dialogs/library_selection.h"

#include "host/viduv90/controls.h"
#include "host/vizi90/runtime.h"
#include "platform/development_services.h"
#include "resources/library/object_dialog_ids.h"
#include "tests/library/library_test.h"

namespace {

using testing::Each;
using testing::StartsWith;

class OpenDialogTest : public EnvironmentTest {
 protected:
  // The content is the header text, the format number in decimal and a line feed. Passing a number
  // below or above the current one makes an object of an older or newer format.
  static TestEntry Compiled(const std::string& name, int format = host::kCompiledFormat) {
    return {name, Format("%s%d\n", std::string(host::kCompiledHeader), format)};
  }

  ObjDlgResult Open(ObjectKind kind, std::function<void(DialogDriver&)> script) {
    ExpectDialog(std::move(script));
    return KL_OpenObjectDlg(&app, kind, frame());
  }

  // Replaces the whole selection by one library. A path that is not in the list leaves nothing
  // selected, which the refusal test needs for one of its rows.
  void SelectLibrary(DialogDriver& dialog, const std::string& library) {
    const HWND list = dialog.Control(IDC_LIBRARY_LIST);
    SendMessageA(list, LB_SETSEL, FALSE, -1);
    const LRESULT line =
        SendMessageA(list, LB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>(library.c_str()));
    if (line != LB_ERR) SendMessageA(list, LB_SETSEL, TRUE, line);
    // LB_SETSEL does not notify the parent, so the change is reported by hand. Without it the
    // dialog would keep listing the objects of the previous library.
    SendMessageA(dialog.hwnd(), WM_COMMAND, MAKEWPARAM(IDC_LIBRARY_LIST, LBN_SELCHANGE), LPARAM(list));
  }

  const std::string main = MakeLibrary(
      "main.kwl",
      {{"w_main.srw", "", "The frame"}, Compiled("w_main.win"), {"m_main.srm"}, Compiled("m_main.men")});
  const std::string extra = MakeLibrary("extra.kwl", {{"w_about.srw"}, Compiled("w_about.win")});
  IUB_Environment& app = OpenTarget({main, extra});
};

TEST_F(OpenDialogTest, OpensAWindowOfTheChosenLibrary) {
  sys_ProfileSetString(&app, "kw", "OpenSelection", "0");
  const ObjDlgResult result = Open(ObjectKind::Window, [&](DialogDriver& dialog) {
    EXPECT_EQ(dialog.Title(), "Select Object");
    EXPECT_EQ(dialog.Text(IDC_ENTRY_LABEL), "&Windows:");
    EXPECT_FALSE(dialog.IsVisible(IDC_INHERIT));
    EXPECT_FALSE(dialog.IsVisible(IDC_OTHER_LIBRARY));
    // A remembered choice of another kind does not change what the caller asked for.
    EXPECT_EQ(dialog.Text(IDC_OBJECT_TYPE), "Windows");
    EXPECT_FALSE(dialog.IsEnabled(IDC_OBJECT_TYPE));
    EXPECT_THAT(dialog.Lines(IDC_LIBRARY_LIST), ElementsAre(main, extra));
    EXPECT_THAT(dialog.Lines(IDC_LIST), ElementsAre("w_main"));
    EXPECT_EQ(dialog.Text(IDC_COMMENTS), "The frame");

    SelectLibrary(dialog, extra);
    EXPECT_THAT(dialog.Lines(IDC_LIST), ElementsAre("w_about"));
    dialog.Screenshot();
    dialog.Click(IDOK);
  });

  EXPECT_STREQ(result.name, "w_about");
  EXPECT_EQ(result.library, extra);
  EXPECT_EQ(result.action, ObjDlgAction::Open);
  EXPECT_EQ(result.kind, ObjectKind::Window);
  // Opening makes the chosen library the current one and stores it as the selection, written as
  // its path with a semicolon behind it.
  EXPECT_EQ(CurrentLibrary(&app), extra);
  char selection[MAX_PATH] = "";
  // Holds the size of the buffer and is passed by address, so it is set again for each query.
  int size = MAX_PATH;
  GetLibrarySelection(&app, selection, &size);
  EXPECT_EQ(selection, extra + ";");
}

TEST_F(OpenDialogTest, AnyObjectIsChosenByItsKind) {
  const ObjDlgResult result = Open(kAnyObject, [&](DialogDriver& dialog) {
    EXPECT_TRUE(dialog.IsEnabled(IDC_OBJECT_TYPE));
    EXPECT_EQ(dialog.Text(IDC_ENTRY_LABEL), "&Object:");
    dialog.Select(IDC_OBJECT_TYPE, "Menus");
    EXPECT_THAT(dialog.Lines(IDC_LIST), ElementsAre("m_main"));
    dialog.Click(IDOK);
  });

  EXPECT_STREQ(result.name, "m_main");
  EXPECT_EQ(result.kind, ObjectKind::Menu);
  // Picking "Menus" is remembered as 3 for the next time. The box can be used here because the
  // caller asked for any object.
  EXPECT_EQ(sys_ProfileGetInt(&app, "kw", "OpenSelection", -1), 3);
}

TEST_F(OpenDialogTest, TheInheritButtonHandsOverTheAncestor) {
  const ObjDlgResult result = Open(ObjectKind::Window, [&](DialogDriver& dialog) {
    // The button is hidden for this caller, so the script shows it before clicking.
    ShowWindow(dialog.Control(IDC_INHERIT), SW_SHOW);
    // The second dialog opens during the click below, and its script therefore has to be
    // registered from within the first. The first dialog is hidden meanwhile, and the second one's
    // choice becomes the result of the outer call.
    ExpectDialog([&](DialogDriver& inherit) {
      EXPECT_FALSE(IsWindowVisible(dialog.hwnd()));
      inherit.Select(IDC_LIST, "w_main");
      inherit.Click(IDOK);
    });
    dialog.Click(IDC_INHERIT);
  });
  EXPECT_EQ(result.action, ObjDlgAction::Inherit);
  EXPECT_EQ(result.kind, ObjectKind::Window);
  EXPECT_STREQ(result.name, "w_main");
  EXPECT_EQ(result.library, main);
}

TEST_F(OpenDialogTest, RefusesWhatCannotBeOpenedAndKeepsTheSelection) {
  // The file exists but holds plain text. Putting its path into the library list makes it
  // selectable, so the refusal comes when it is used.
  const std::string broken = MakeFile("broken.kwl", "no library");
  UseLibraryList(&app, main.c_str(), "app", (main + ";" + broken).c_str());
  struct Case {
    const char* name;
    std::string library;  ///< None selected when empty.
    std::string message;
    int focus;
  };
  // Each row is stopped for a different reason: a bad name, no library selected, a library that
  // cannot be used. The focus goes to the control that the user has to correct.
  const Case cases[] = {
      {"1st", main, "'1st' is an invalid name.", IDC_NAME},
      {"w_main", "", "Library error - possible cause is the library is in the style library list.",
       IDC_LIBRARY_LIST},
      {"w_main", broken, "'" + broken + "' is an invalid library name. Library may be read only.",
       IDC_LIBRARY_LIST},
  };
  for (const Case& refused : cases) {
    const ObjDlgResult result = Open(ObjectKind::Window, [&](DialogDriver& dialog) {
      SelectLibrary(dialog, refused.library);
      dialog.SetText(IDC_NAME, refused.name);
      ExpectMessage(refused.message);
      dialog.Click(IDOK);
      EXPECT_EQ(GetFocus(), dialog.Control(refused.focus)) << refused.message;
      dialog.Click(IDCANCEL);
    });
    EXPECT_EQ(result.action, ObjDlgAction::Cancelled);
    char selection[MAX_PATH] = "";
    int size = MAX_PATH;
    GetLibrarySelection(&app, selection, &size);
    // The selection is stored although the dialog was cancelled, including the state with nothing
    // selected.
    EXPECT_EQ(selection, refused.library.empty() ? "" : refused.library + ";");
  }
}

TEST_F(OpenDialogTest, AnApplicationOfAnotherFormatIsMigratedOrRefused) {
  // One application is one format behind the current one and the other is one ahead.
  PutEntries(main, {{"a_old.sra"},
                    Compiled("a_old.apl", host::kCompiledFormat - 1),
                    {"a_new.sra"},
                    Compiled("a_new.apl", host::kCompiledFormat + 1)});
  const auto openApplication = [&](const std::string& name) {
    // For an application the library comes from a file chooser before the dialog opens, and the
    // dialog then lists that library alone.
    ExpectFileChooser({main});
    return Open(ObjectKind::Application, [&](DialogDriver& dialog) {
      EXPECT_THAT(dialog.Lines(IDC_LIBRARY_LIST), ElementsAre(main));
      dialog.SetText(IDC_NAME, name);
      dialog.Click(IDOK);
    });
  };

  // The older format gives no message, just an action that leaves the migration to the caller. The
  // newer one is refused, and the result still carries its name next to Cancelled.
  EXPECT_EQ(openApplication("a_old").action, ObjDlgAction::Migrate);
  ExpectMessage(
      "Open of Application a_new failed. \nThe object was created in a newer version of Kestrelworks.");
  const ObjDlgResult refused = openApplication("a_new");
  EXPECT_EQ(refused.action, ObjDlgAction::Cancelled);
  EXPECT_STREQ(refused.name, "a_new");
  EXPECT_EQ(LastFileChooser().title, "Select Application Library");

  // A chooser left without a file ends the call before any dialog, which is why no script is
  // registered.
  ExpectFileChooser({});
  EXPECT_EQ(KL_OpenObjectDlg(&app, ObjectKind::Application, frame()).action, ObjDlgAction::Cancelled);
}

TEST_F(OpenDialogTest, QueriesAlsoComeFromTheSearchListAndLeaveTheCurrentLibrary) {
  host::SetEdition(kEditionRecordpanes);
  const std::string shared = MakeLibrary("shared.kwl", {{"q_all.srq"}});
  sys_ProfileSetString(&app, "Development", "SearchList", shared.c_str());
  // Hides the second library of the target, so the list shows the main library and the one from
  // the search list.
  sys_ProfileSetString(&app, "Development", "HiddenLibraries", extra.c_str());
  const std::string before = CurrentLibrary(&app);
  // Kind 29 lists queries, and the result reports the plain Query kind.
  const ObjDlgResult result = Open(ObjectKind{29}, [&](DialogDriver& dialog) {
    EXPECT_EQ(dialog.Text(IDC_LIBRARY_LABEL), "&Library:");
    EXPECT_THAT(dialog.Lines(IDC_LIBRARY_LIST), ElementsAre(main, shared));
    EXPECT_EQ(dialog.Text(IDC_OBJECT_TYPE), "Queries");
    SelectLibrary(dialog, shared);
    dialog.Click(IDOK);
  });
  EXPECT_STREQ(result.name, "q_all");
  EXPECT_EQ(result.kind, ObjectKind::Query);
  // A window from another library makes that library current, but a query taken from the search
  // list must not.
  EXPECT_EQ(CurrentLibrary(&app), before);
}

TEST_F(OpenDialogTest, TheErrorOfAFailedOpenTellsWhy) {
  struct Case {
    ObjectKind kind;
    int migration;
    std::string expected;
  };
  PutEntries(main, {Compiled("w_old.win", host::kCompiledFormat - 1)});
  // The first row uses a kind that has no type of its own, and its message speaks of a window.
  // With state 0 that row is told of a finished migration, the pending state gives "must be
  // migrated", and the last two get the list of possible causes.
  const Case cases[] = {
      {ObjectKind{99}, 0, "Open of Window w_old failed. It has been migrated to current version format, but"},
      {ObjectKind::Form, kMigrationPending, "Open of Form w_old failed. It must be migrated"},
      {ObjectKind::UserObject, 0, "Open of User Object w_old failed. Possible causes:\n 1 - Object does not"},
      {ObjectKind::Menu, 0, "Open of Menu w_old failed. Possible causes"},
  };
  for (const Case& failed : cases) {
    // The state belongs to the runtime that all rows share, so every row sets it anew.
    app.runtime->migrationState = failed.migration;
    // Drops what was shown earlier, so the count of one below covers this call alone.
    TakeMessages();
    ExpectMessage(failed.expected);
    KL_OpenObjectError(&app, failed.kind, frame(), "w_old", main.c_str());
    const auto shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_THAT(shown[0].text, StartsWith(failed.expected));
    EXPECT_THAT(shown[0].caption, StartsWith("Select "));
  }
  // Without a name there is nothing to report, and no message may appear.
  KL_OpenObjectError(&app, ObjectKind::Window, frame(), nullptr, main.c_str());
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

}  // namespace
