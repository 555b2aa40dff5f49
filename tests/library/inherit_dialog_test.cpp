#include "library/dialogs/objects/inherit_dialog.h"

#include "library/dialogs/library_selection.h"
#include "platform/development_services.h"
#include "resources/library/object_dialog_ids.h"
#include "tests/library/library_test.h"

namespace {

class InheritDialogTest : public EnvironmentTest {
 protected:
  ObjDlgResult Inherit(ObjectKind kind, std::function<void(DialogDriver&)> script) {
    ExpectDialog(std::move(script));
    ObjDlgResult result;
    return *KL_InheritObjectDlg(&result, &app, kind, frame());
  }

  const std::string main = MakeLibrary(
      "main.kwl", {{"w_base.srw", "", "Every window"}, {"w_base.win"}, {"m_base.srm"}, {"m_base.men"}});
  const std::string extra = MakeLibrary("extra.kwl", {{"w_sheet.srw"}, {"w_sheet.win"}});
  IUB_Environment& app = OpenTarget({main, extra});
};

TEST_F(InheritDialogTest, ChoosesTheAncestorOfTheRequestedKind) {
  sys_ProfileSetString(&app, "kw", "InheritSelection", "0");
  const ObjDlgResult result = Inherit(ObjectKind::Window, [&](DialogDriver& dialog) {
    EXPECT_EQ(dialog.Title(), "Inherit From Window");
    EXPECT_EQ(dialog.Text(IDC_OBJECT_TYPE), "Windows");
    EXPECT_FALSE(dialog.IsEnabled(IDC_OBJECT_TYPE));
    EXPECT_THAT(dialog.Lines(IDC_LIST), ElementsAre("w_base"));
    EXPECT_EQ(dialog.Text(IDC_COMMENTS), "Every window");
    dialog.Screenshot();
    dialog.SetText(IDC_NAME, "");
    EXPECT_FALSE(dialog.IsEnabled(IDOK));
    dialog.Select(IDC_LIST, "w_base");
    dialog.Click(IDOK);
  });
  EXPECT_EQ(result.action, ObjDlgAction::Inherit);
  EXPECT_EQ(result.kind, ObjectKind::Window);
  EXPECT_STREQ(result.name, "w_base");
  EXPECT_EQ(result.library, main);
}

TEST_F(InheritDialogTest, WithoutALibraryThatHoldsTheNameOkSaysSo) {
  SetLibrarySelection(&app, (main + ";" + extra + ";").c_str());
  const ObjDlgResult result = Inherit(ObjectKind::Window, [&](DialogDriver& dialog) {
    EXPECT_THAT(dialog.Lines(IDC_LIST), ElementsAre("w_base", "w_sheet"));
    dialog.SetText(IDC_NAME, "w_none");
    ExpectMessage("Library error - possible cause");
    dialog.Click(IDOK);
    EXPECT_EQ(GetFocus(), dialog.Control(IDC_LIBRARY_LIST));
    dialog.SetText(IDC_NAME, "w_sheet");
    dialog.Click(IDOK);
  });
  EXPECT_EQ(result.library, extra);
}

TEST_F(InheritDialogTest, AnyObjectIsChosenByItsKindAndCancelIsTold) {
  const ObjDlgResult result = Inherit(kAnyObject, [&](DialogDriver& dialog) {
    EXPECT_EQ(dialog.Title(), "Inherit From Object");
    EXPECT_THAT(dialog.Lines(IDC_OBJECT_TYPE), ElementsAre("Menus", "User Objects", "Windows"));
    dialog.Select(IDC_OBJECT_TYPE, "Menus");
    EXPECT_THAT(dialog.Lines(IDC_LIST), ElementsAre("m_base"));
    dialog.Click(IDCANCEL);
  });
  EXPECT_EQ(result.action, ObjDlgAction::Cancelled);

  ExpectMessage("'w_base' was found defined in multiple objects of different types");
  KL_InheritTypeError(&app, ObjectKind::Menu, frame(), "w_base");
  EXPECT_EQ(TakeMessages().at(0).caption, "Inherit From Menu");
}

}  // namespace
