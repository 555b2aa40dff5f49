#include "api/object_dialogs.h"
#include "resources/library/object_dialog_ids.h"
#include "tests/library/library_test.h"

namespace {

class SaveItemDialogTest : public EnvironmentTest {
 protected:
  SaveItemResult SaveItem(int kind, std::function<void(DialogDriver&)> script) {
    const std::uint16_t found = vm_ClassFind(app.runtime, library.c_str(), "w_main", kObjectKindWindow);
    const TypeId type = vm_ClassGetDescriptor(app.runtime, found, "w_main");
    ExpectDialog(std::move(script));
    return KL_SaveObjectItemDlg(&app, ObjectKind{kind}, frame(), 0, &type);
  }

  const std::string library = MakeLibrary(
      "app.kwl", {{"w_main.srw",
                   "forward\r\nglobal type w_main from window\r\nend type\r\nend forward\r\n\r\n"
                   "type str_total from structure within w_main\r\n\tlong count\r\nend type\r\n\r\n"
                   "global type w_main from window\r\nend type\r\nglobal w_main w_main\r\n\r\n"
                   "forward prototypes\r\npublic function integer of_a (integer ai)\r\n"
                   "public subroutine of_b ()\r\nend prototypes\r\n\r\n"
                   "public function integer of_a (integer ai);return ai\r\nend function\r\n\r\n"
                   "public subroutine of_b ();\r\nend subroutine\r\n"},
                  {"w_main.win"}});
  IUB_Environment& app = OpenTarget({library});
};

TEST_F(SaveItemDialogTest, NamesAFunctionOfAWindowFromItsPrototypes) {
  const SaveItemResult result = SaveItem(6, [&](DialogDriver& dialog) {
    EXPECT_EQ(dialog.Title(), "Save Function in Window");
    EXPECT_EQ(dialog.Text(IDC_ENTRY_LABEL), "&Functions:");
    EXPECT_THAT(dialog.Lines(IDC_LIST), ElementsAre("of_a ( integer ai )  returns integer", "of_b ( )"));
    EXPECT_FALSE(dialog.IsEnabled(IDOK));
    dialog.Select(IDC_LIST, "of_b ( )");
    EXPECT_EQ(dialog.Text(IDC_NAME), "of_b");
    dialog.Screenshot();
    dialog.Click(IDOK);
  });
  EXPECT_EQ(result.status, 0u);
  EXPECT_STREQ(result.name, "of_b");
}

TEST_F(SaveItemDialogTest, RefusesANameThatTheItemMayNotHave) {
  struct Case {
    int kind;
    const char* name;
    bool accepted;
  };
  const Case cases[] = {
      {6, "update", true},   {14, "update", false}, {6, "w_main", false},
      {14, "str_new", true}, {6, "1st", false},
  };
  for (const Case& item : cases) {
    const SaveItemResult result = SaveItem(item.kind, [&](DialogDriver& dialog) {
      if (item.kind == 14) {
        EXPECT_THAT(dialog.Lines(IDC_LIST), ElementsAre("str_total"));
      }
      dialog.SetText(IDC_NAME, item.name);
      if (!item.accepted) ExpectMessage(Format("'%s' is an invalid name.", item.name));
      dialog.Click(IDOK);
      if (item.accepted) return;
      EXPECT_EQ(GetFocus(), dialog.Control(IDC_NAME)) << item.name;
      dialog.Click(IDCANCEL);
    });
    EXPECT_EQ(result.status, item.accepted ? 0u : 1u) << item.kind << " " << item.name;
  }
}

}  // namespace
