/*
 * Opens and saves queries through the object dialogs while source control holds them in three
 * different states, and checks which question or refusal each state brings. The fixture first
 * builds the states in the rig, then connects the workspace and takes the target's environment,
 * which the dialogs need. Both tests walk a table with one row per query. Expected messages and
 * dialog scripts are registered ahead of the call that shows them, because that call returns only
 * when the dialog is over.
 */
#include "api/object_dialogs.h"
#include "base/dialog_object.h"
#include "platform/development_services.h"
#include "resources/library/object_dialog_ids.h"
#include "tests/library/library_test.h"
#include "tests/support/source_control.h"

namespace {

/// Queries of the library under source control: one checked out by this user, one by another, one by
/// nobody.
class ObjectDialogCheckOutTest : public EnvironmentTest {
 protected:
  ObjectDialogCheckOutTest() {
    // All three names must be added before the two check-outs below. The one that no later line
    // checks out, q_free, stays under control with nobody holding it.
    for (const char* name : {"q_free.srq", "q_mine.srq", "q_bobs.srq"}) scc.Colleague("bob").Add(name);
    scc.Colleague("bob").CheckOut("q_bobs.srq");
    scc.Self().CheckOut("q_mine.srq");
    sourceControl = scc.Connect(MakeWorkspace("test.kww", {MakeTarget("app.kwt", {library})}));
    app = &TargetEnvironment("app.kwt");
  }

  SourceControlRig scc;
  // The initializer runs ahead of the constructor body, so the file is there when the target is
  // built from this path.
  const std::string library = MakeLibrary("app.kwl", {{"q_free.srq"}, {"q_mine.srq"}, {"q_bobs.srq"}});
  UB_InterfacePtr<ISccSourceControl> sourceControl;
  IUB_Environment* app = nullptr;
};

TEST_F(ObjectDialogCheckOutTest, OpeningAnObjectThatMayNotBeChangedIsAskedAbout) {
  struct Case {
    const char* name;
    std::string question;  ///< None when empty.
    int answer;
    ObjDlgAction action;
  };
  const Case cases[] = {
      {"q_mine", "", 0, ObjDlgAction::Open},
      {"q_bobs", "'q_bobs' is checked out by another user and cannot be overwritten. Open it anyway?", IDYES,
       ObjDlgAction::Open},
      {"q_free", "'q_free' is not checked out and therefore cannot be overwritten. Open it anyway?", IDNO,
       ObjDlgAction::Cancelled},
  };
  for (const Case& opened : cases) {
    ExpectDialog([&](DialogDriver& dialog) {
      dialog.SetText(IDC_NAME, opened.name);
      if (!opened.question.empty()) ExpectMessage(opened.question, opened.answer);
      dialog.Click(IDOK);
      // An accepted row has hidden the dialog by now. After IDNO for q_free it is still up with
      // the focus back on the name, and has to be cancelled or the call below would not return.
      if (!IsWindowVisible(dialog.hwnd())) return;
      EXPECT_EQ(GetFocus(), dialog.Control(IDC_NAME)) << opened.name;
      dialog.Click(IDCANCEL);
    });
    EXPECT_EQ(KL_OpenObjectDlg(app, ObjectKind::Query, frame()).action, opened.action) << opened.name;
  }
}

TEST_F(ObjectDialogCheckOutTest, SavingOverAnObjectThatMayNotBeChangedIsRefused) {
  struct Case {
    const char* name;
    std::string message;  ///< None when empty.
    std::uint32_t status;
  };
  const Case cases[] = {
      {"q_mine", "", 0},
      {"q_bobs", "'q_bobs' is checked out by another user.", 1},
      {"q_free", "'q_free' is not checked out and therefore cannot be overwritten.", 1},
  };
  for (const Case& saved : cases) {
    // With a name passed in and TRUE as the last argument no dialog is scripted, only the message.
    // For q_mine even that is missing, and the existing query is written over with status 0.
    if (!saved.message.empty()) ExpectMessage(saved.message);
    EXPECT_EQ(KL_SaveObjectDlg(app, ObjectKind::Query, frame(), saved.name, library.c_str(), TRUE).status,
              saved.status)
        << saved.name;

    const auto saveInDialog = [&](DialogDriver& dialog) {
      dialog.SetText(IDC_NAME, saved.name);
      // Within a dialog the user's own q_mine is not silent either: it asks before replacing and
      // gets IDYES. The other two rows bring the same refusal as the call without a dialog.
      ExpectMessage(saved.message.empty() ? "Replace existing q_mine?" : saved.message,
                    saved.message.empty() ? IDYES : IDOK);
      dialog.Click(IDOK);
      if (IsWindowVisible(dialog.hwnd())) {
        EXPECT_EQ(GetFocus(), dialog.Control(IDC_NAME)) << saved.name;
        dialog.Click(IDCANCEL);
      }
    };
    ExpectDialog(saveInDialog);
    EXPECT_EQ(KL_SaveObjectDlg(app, ObjectKind::Query, frame(), nullptr, library.c_str(), FALSE).status,
              saved.status)
        << saved.name;

    // The environment's own dialog for the current library.
    dev_SetCurrentLibrary(app, library.c_str());
    // Starts at 1, so the 0 expected for q_mine has to be written by the dialog.
    SaveObjectResult result{.status = 1};
    ObjDlgContext context{
        .result = &result, .kind = ObjectKind::Query, .environment = app, .pool = app->pool};
    ExpectDialog(saveInDialog);
    ObjDlg_Run(&context, frame(), IDD_SAVE_IN_CURRENT_LIBRARY, KL_SaveObjectDlgRaroProc);
    EXPECT_EQ(result.status, saved.status) << saved.name;
  }
}

}  // namespace
