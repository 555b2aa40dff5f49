/*
 * Exercises saving an object under a name, with the dialog, without it and through the host's own
 * dialog. A script fills in the dialog while the call is running; afterwards the tests compare the
 * returned result, the current library and the open request left in the environment. Status 0
 * means that the save may go on, and 1 that it was refused or cancelled. The fixture opens a
 * target with three libraries, so that the choice of library can be tested as well.
 */
#include "api/object_dialogs.h"
#include "api/open_request.h"
#include "base/dialog_object.h"
#include "library/dialogs/library_selection.h"
#include "library/dialogs/object_dialog_context.h"
#include "platform/development_services.h"
#include "resources/library/object_dialog_ids.h"
#include "tests/library/library_test.h"

namespace {

class SaveDialogTest : public EnvironmentTest {
 protected:
  // The script has to be queued first, since the dialog runs inside the call. The final FALSE asks
  // for the dialog; TRUE would check the caller's values without showing one.
  SaveObjectResult Save(ObjectKind kind, const char* name, std::function<void(DialogDriver&)> script) {
    ExpectDialog(std::move(script));
    return KL_SaveObjectDlg(&app, kind, frame(), name, main.c_str(), FALSE);
  }

  /// Names the window and confirms; Cancel when the dialog stays.
  SaveObjectResult SaveAs(const std::string& name, const std::string& comment = {}) {
    return Save(ObjectKind::Window, "w_main", [&](DialogDriver& dialog) {
      dialog.SetText(IDC_NAME, name);
      if (!comment.empty()) dialog.SetText(IDC_COMMENTS, comment);
      dialog.Click(IDOK);
      // A refused name leaves the dialog open. Cancelling it lets the call return, and the refusal
      // then shows as status 1.
      if (IsWindowVisible(dialog.hwnd())) dialog.Click(IDCANCEL);
    });
  }

  // Usable only after a save that left a request, because the pointer is dereferenced unchecked.
  const PainterOpenRequest& notice() const { return *app.request; }

  // The entries cover three cases: w_main has source and compiled object, w_draft has source
  // alone, and u_base is of another kind.
  const std::string main = MakeLibrary(
      "main.kwl", {{"w_main.srw", "", "The frame"}, {"w_main.win"}, {"w_draft.srw"}, {"u_base.udo"}});
  const std::string data = MakeLibrary("data.kwd");
  const std::string extra = MakeLibrary("extra.kwl");
  // Declared last because it opens the target with the three paths above, which must be
  // initialized by then.
  IUB_Environment& app = OpenTarget({main, data, extra});
};

TEST_F(SaveDialogTest, SavesUnderANewNameWithAComment) {
  const SaveObjectResult result = Save(ObjectKind::Window, "w_main", [&](DialogDriver& dialog) {
    EXPECT_EQ(dialog.Title(), "Save Window");
    EXPECT_EQ(dialog.Text(IDC_ENTRY_LABEL), "&Windows:");
    EXPECT_EQ(dialog.Text(IDC_NAME), "w_main");
    EXPECT_EQ(dialog.Text(IDC_COMMENTS), "The frame");
    // The target also contains data.kwd, but a runtime library is not offered as a destination.
    EXPECT_THAT(dialog.Lines(IDC_LIBRARY_LIST), ElementsAre(main, extra));
    // The list shows neither w_draft, which is not compiled, nor u_base, which is not a window.
    // The replace question still covers w_draft.
    EXPECT_THAT(dialog.Lines(IDC_LIST), ElementsAre("w_main"));
    dialog.SetText(IDC_NAME, "w_copy");
    dialog.SetText(IDC_COMMENTS, "A copy");
    dialog.Screenshot();
    dialog.Click(IDOK);
  });

  EXPECT_EQ(result.status, 0u);
  EXPECT_STREQ(result.name, "w_copy");
  EXPECT_STREQ(result.comments, "A copy");
  EXPECT_EQ(result.library, main);
  EXPECT_EQ(CurrentLibrary(&app), main);
  EXPECT_STREQ(notice().entryName, "w_copy");
  EXPECT_EQ(notice().libraryPath, main);
  EXPECT_EQ(notice().requestCode, 1002);
}

TEST_F(SaveDialogTest, AnObjectThatExistsIsReplacedOnlyAfterTheQuestion) {
  // An object whose source alone is stored exists as much as one that is compiled.
  for (const std::string name : {"w_main", "w_draft"}) {
    // The same name is saved twice: No must end without a save, and Yes must return the name as it
    // was typed.
    ExpectMessage("Replace existing " + name + "?", IDNO);
    EXPECT_EQ(SaveAs(name).status, 1u);
    ExpectMessage("Replace existing " + name + "?", IDYES);
    const SaveObjectResult replaced = SaveAs(name);
    EXPECT_EQ(replaced.status, 0u);
    EXPECT_EQ(replaced.name, name);
  }
}

TEST_F(SaveDialogTest, RefusesANameOrALibraryThatWillNotDo) {
  SetReadOnly(extra, true);
  struct Case {
    std::string name;
    std::string library;  ///< None is selected when empty.
    std::string message;
    int focus;
  };
  // The names fail for a leading digit and for being a word of the language. The libraries fail
  // because none is selected or because the file is read-only.
  const Case cases[] = {
      {"1st", main, "'1st' is an invalid name.", IDC_NAME},
      {"window", main, "'window' is an invalid name.", IDC_NAME},
      {"w_new", "", "Library error - possible cause", IDC_LIBRARY_LIST},
      {"w_new", extra, "'" + extra + "' is an invalid library name. Library may be read only.",
       IDC_LIBRARY_LIST},
  };
  for (const Case& refused : cases) {
    const SaveObjectResult result = Save(ObjectKind::Window, nullptr, [&](DialogDriver& dialog) {
      // An index of -1 removes the selection from the list box.
      if (refused.library.empty())
        SendMessageA(dialog.Control(IDC_LIBRARY_LIST), LB_SETCURSEL, -1, 0);
      else
        dialog.Select(IDC_LIBRARY_LIST, refused.library);
      dialog.SetText(IDC_NAME, refused.name);
      ExpectMessage(refused.message);
      dialog.Click(IDOK);
      // The focus moves to the control that has to be corrected, and the dialog stays open until
      // it is cancelled.
      EXPECT_EQ(GetFocus(), dialog.Control(refused.focus)) << refused.message;
      dialog.Click(IDCANCEL);
    });
    EXPECT_EQ(result.status, 1u) << refused.message;
  }
  // Windows does not delete a file that is read-only, so the attribute is taken off again before
  // the test ends.
  SetReadOnly(extra, false);
}

TEST_F(SaveDialogTest, AnApplicationGoesToALibraryThatTakesItOrToANewOneInAFolderThatExists) {
  SetReadOnly(extra, true);
  const std::string invalid = "' is an invalid library name. Library may be read only.";
  struct Case {
    std::string library;
    std::string refusal;  ///< None when the save goes on.
  };
  // An existing library and a new one in an existing folder are accepted. A read-only library and
  // a missing folder are refused, with the path in lower case in the message.
  const Case cases[] = {
      {main, ""},
      {TestPath("new.kwl"), ""},
      {extra, "'" + ToLower(extra) + invalid},
      {TestPath("nowhere\\new.kwl"), "'" + ToLower(TestPath("nowhere\\new.kwl")) + invalid},
  };
  for (const Case& save : cases) {
    // For an application the library comes from a file chooser, whose answer must be waiting
    // before the save begins.
    ExpectFileChooser({save.library});
    const SaveObjectResult result = Save(ObjectKind::Application, "shop", [&](DialogDriver& dialog) {
      if (!save.refusal.empty()) ExpectMessage(save.refusal);
      dialog.Click(IDOK);
      if (IsWindowVisible(dialog.hwnd())) dialog.Click(IDCANCEL);
    });
    EXPECT_EQ(result.status, save.refusal.empty() ? 0u : 1u) << save.library;
  }
  SetReadOnly(extra, false);
}

TEST_F(SaveDialogTest, KeepsTheCommentsTerminated) {
  const SaveObjectResult result = SaveAs("w_new", std::string(300, 'c'));
  // Of 300 characters 254 come back, followed by the terminator.
  EXPECT_EQ(std::string(result.comments), std::string(254, 'c'));
}

TEST_F(SaveDialogTest, AProxyHasNoLibrary) {
  ExpectDialog([&](DialogDriver& dialog) {
    EXPECT_EQ(dialog.Title(), "Save Proxy");
    EXPECT_EQ(dialog.Text(IDC_ENTRY_LABEL), "&Proxy:");
    EXPECT_EQ(dialog.Text(IDC_NAME), "p_mail");
    dialog.Screenshot();
    dialog.Click(IDOK);
  });
  // Cleared first, so that a null pointer afterwards proves that saving a proxy leaves no request.
  app.request = nullptr;
  const SaveObjectResult result =
      KL_SaveObjectDlg(&app, ObjectKind::Proxy, frame(), "p_mail", nullptr, FALSE);
  EXPECT_EQ(result.status, 0u);
  EXPECT_STREQ(result.library, "");
  EXPECT_EQ(app.request, nullptr);
}

TEST_F(SaveDialogTest, WithoutADialogTheCallersChoiceIsChecked) {
  struct Case {
    ObjectKind kind;
    std::string name;
    std::string library;
    std::uint32_t status;
    std::string message;  ///< None when empty.
    int notice;
  };
  // A name of 41 characters and a path of MAX_PATH characters are refused without a message, while
  // a library outside the target's list is refused with one. A proxy is accepted but leaves no
  // request, which the last column writes as 0.
  const Case cases[] = {
      {ObjectKind{16}, "w_new", main, 0, "", 1002},
      {ObjectKind::Form, "w_new", extra, 0, "", 1030},
      {ObjectKind::Proxy, "p_new", main, 0, "", 0},
      {ObjectKind::Window, "w_new", TestPath("elsewhere.kwl"), 1,
       "Destination library must be\n in the current library list.", 0},
      {ObjectKind::Window, std::string(41, 'w'), main, 1, "", 0},
      {ObjectKind::Window, "w_new", std::string(MAX_PATH, 'l'), 1, "", 0},
  };
  for (const Case& save : cases) {
    // Each case starts without a request, or one from the case before would be counted again.
    app.request = nullptr;
    if (!save.message.empty()) ExpectMessage(save.message);
    const SaveObjectResult result =
        KL_SaveObjectDlg(&app, save.kind, frame(), save.name.c_str(), save.library.c_str(), TRUE);
    EXPECT_EQ(result.status, save.status) << save.name;
    EXPECT_EQ(app.request ? int(app.request->requestCode) : 0, save.notice) << save.name;
    if (save.status == 0) {
      // The order of the cases matters here: the form makes extra current, so the proxy after it
      // must switch back to main.
      EXPECT_EQ(CurrentLibrary(&app), save.library);
    }
  }
}

TEST_F(SaveDialogTest, ALibraryThatFailsIsLeftAsItWasAndTheUserIsTold) {
  // The entry w_draft exists, so this answer also declines its replacement, and a round that gets
  // as far as the question ends with status 1 too.
  AnswerEveryMessage(IDNO);
  const auto before = Entries(main);
  ForEveryFault(CallKind::Library, [&](Fault& fault) {
    const SaveObjectResult result = fault.During([&] { return SaveAs("w_draft"); });
    EXPECT_EQ(result.status, 1u);
    EXPECT_THAT(TakeMessages(), testing::Not(IsEmpty()));
    // Compared with the entries read before the first fault, so damage from one round cannot
    // become the standard for the next.
    EXPECT_EQ(Entries(main), before);
  });
}

}  // namespace

namespace {

TEST_F(SaveDialogTest, TheHostsDialogSavesIntoTheCurrentLibrary) {
  // This dialog is given no library, so the current one has to be set beforehand.
  dev_SetCurrentLibrary(&app, main.c_str());
  SaveObjectResult result{};
  // The context only points to result, which must therefore outlive the run of the dialog that
  // fills it in.
  ObjDlgContext context{.result = &result,
                        .presetName = "w_new",
                        .kind = ObjectKind::Form,
                        .environment = &app,
                        .pool = app.pool};
  ExpectDialog([&](DialogDriver& dialog) {
    EXPECT_EQ(dialog.Title(), "Save Form");
    EXPECT_EQ(dialog.Text(IDC_NAME), "w_new");
    // The kind is Form, yet the existing window is listed, and its name brings up the replace
    // question below.
    EXPECT_THAT(dialog.Lines(IDC_LIST), ElementsAre("w_main"));
    EXPECT_EQ(SendMessageA(dialog.Control(IDC_NAME), EM_GETLIMITTEXT, 0, 0), 32);
    // One open dialog goes through an invalid name, a declined replacement and then a valid name,
    // so each refusal must leave it usable.
    dialog.SetText(IDC_NAME, "1st");
    ExpectMessage("'1st' is an invalid name.");
    dialog.Click(IDOK);
    dialog.SetText(IDC_NAME, "w_main");
    ExpectMessage("Replace existing w_main?", IDNO);
    dialog.Click(IDOK);
    EXPECT_EQ(GetFocus(), dialog.Control(IDC_NAME));
    // The blanks around the name are removed before it is returned.
    dialog.SetText(IDC_NAME, "  w_other  ");
    dialog.SetText(IDC_COMMENTS, "Another");
    dialog.Screenshot();
    dialog.Click(IDOK);
  });
  ObjDlg_Run(&context, frame(), IDD_SAVE_IN_CURRENT_LIBRARY, KL_SaveObjectDlgRaroProc);
  EXPECT_EQ(result.status, 0u);
  EXPECT_STREQ(result.name, "w_other");
  EXPECT_STREQ(result.comments, "Another");
  EXPECT_EQ(result.library, main);
}

}  // namespace
