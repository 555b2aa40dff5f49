#include "platform/vm_library.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/environment_test.h"
#include "tests/support/painter_driver.h"
#include "tests/support/source_control.h"
#include "tests/support/user.h"

namespace {

using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;

constexpr int kFilesList = 10165;
constexpr UINT kCheckMarkOf = 0x1401;  // Of the check list.

std::string Window(const std::string& name, const std::string& ancestor = "window") {
  return "global type " + name + " from " + ancestor + "\r\nend type\r\n";
}

const std::string kRecordpane = "release 9;\r\nrecordpane(style=grid units=pixels)\r\n";

/// The lines of the command dialog that are checked.
Texts CheckedLines(DialogDriver& dialog) {
  Texts checked;
  const Texts lines = dialog.Lines(kFilesList);
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (SendMessageA(dialog.Control(kFilesList), kCheckMarkOf, i, 0)) checked.push_back(lines[i]);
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

  void ConnectAs(const std::string& user) {
    scc_.Connect(TestPath(user + "\\shop.kww"), user, host::kProviderName, TestPath(user));
  }

  std::string Revision(const std::string& user, const std::string& entry) {
    char version[MAX_PATH] = "";
    vm_LibEntryGetSccVersion(pool(), TestPath(user + "\\app.kwl").c_str(), entry.c_str(), version);
    return version;
  }

  SourceControlRig scc_;
};

TEST_F(SourceControlStory, TheFirstUserAddsALibraryThroughTheCommandDialog) {
  MakeLibrary("alice\\app.kwl", {{"w_main.srw", Window("w_main")},
                                 {"w_main.win", "compiled"},
                                 {"d_orders.srd", kRecordpane},
                                 {"d_orders.rpo", "compiled"}});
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

}  // namespace
