/*
 * Lets a user pick, type or delete a function or structure of a window class, and compares the
 * dialog's result with what the runtime itself lists for that class. The classes come from source
 * text in a test library, so names, order and prototypes are known in advance. A helper resolves
 * the type, registers the script and runs the dialog, in that order. Kind 6 asks for functions and
 * kind 14 for structures throughout.
 */
#include "api/object_dialogs.h"
#include "base/runtime_block.h"
#include "library/function_prototype.h"
#include "resources/library/object_dialog_ids.h"
#include "tests/library/library_test.h"

namespace {

class ObjectItemDialogTest : public EnvironmentTest {
 protected:
  // Works in two steps: the class is found by library and name, then the name is resolved within
  // that class to the type that the dialog and the listing calls take.
  TypeId TypeOf(const char* name) {
    return vm_ClassGetDescriptor(app.runtime,
                                 vm_ClassFind(app.runtime, library.c_str(), name, kObjectKindWindow), name);
  }

  ObjItemResult Pick(int kind, const char* object, std::function<void(DialogDriver&)> script) {
    // The dialog gets a pointer to this local. That is enough because the call returns only after
    // the dialog has closed.
    const TypeId type = TypeOf(object);
    ExpectDialog(std::move(script));
    return KL_OpenObjectItemDlg(&app, ObjectKind{kind}, frame(), &type);
  }

  // w_main has two functions and one structure, in the order in which the tests expect them.
  // w_plain has neither, which gives the empty dialog.
  const std::string library = MakeLibrary(
      "app.kwl", {{"w_main.srw",
                   "forward\r\nglobal type w_main from window\r\nend type\r\nend forward\r\n\r\n"
                   "type str_total from structure within w_main\r\n\tlong count\r\nend type\r\n\r\n"
                   "global type w_main from window\r\nend type\r\nglobal w_main w_main\r\n\r\n"
                   "forward prototypes\r\npublic function integer of_a (integer ai)\r\n"
                   "public subroutine of_b ()\r\nend prototypes\r\n\r\n"
                   "public function integer of_a (integer ai);return ai\r\nend function\r\n\r\n"
                   "public subroutine of_b ();\r\nend subroutine\r\n"},
                  {"w_main.win"},
                  {"w_plain.srw",
                   "forward\r\nglobal type w_plain from window\r\nend type\r\nend forward\r\n\r\n"
                   "global type w_plain from window\r\nend type\r\nglobal w_plain w_plain\r\n"},
                  {"w_plain.win"}});
  IUB_Environment& app = OpenTarget({library});
};

TEST_F(ObjectItemDialogTest, PicksAFunctionOfAWindowByItsPrototype) {
  const ObjItemResult result = Pick(6, "w_main", [&](DialogDriver& dialog) {
    EXPECT_EQ(dialog.Title(), "Select Function in Window");
    EXPECT_EQ(dialog.Text(IDC_ENTRY_LABEL), "&Functions:");
    // A function shows two spaces and its return type after the parameters. A subroutine ends at
    // the closing bracket, and an empty parameter list still keeps a blank inside.
    EXPECT_THAT(dialog.Lines(IDC_LIST), ElementsAre("of_a ( integer ai )  returns integer", "of_b ( )"));
    EXPECT_EQ(SendMessageA(dialog.Control(IDC_LIST), LB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(GetFocus(), dialog.Control(IDC_LIST));
    dialog.Select(IDC_LIST, "of_b ( )");
    dialog.Screenshot();
    dialog.Click(IDOK);
  });
  int count = 0;
  const TypeId type = TypeOf("w_main");
  // The runtime allocates the list and the caller has to free it, which the owning wrapper does at
  // the end of the scope. Index 1 is of_b, since the ids follow the order of the lines in the
  // dialog.
  const auto ids = OwnRuntimeBlock(app.runtime, vm_ClassListFunctions(app.runtime, type, 0, 0, &count));
  ASSERT_EQ(count, 2);
  EXPECT_EQ(result.cancelled, 0u);
  EXPECT_STREQ(result.name, "of_b");
  EXPECT_EQ(result.functionId, ids.get()[1]);
  EXPECT_EQ(result.functionId16, ids.get()[1]);
  EXPECT_EQ(result.structureValue, 0u);
  EXPECT_EQ(result.deleted, 0u);
}

TEST_F(ObjectItemDialogTest, TakesATypedStructureNameOnlyWhenTheObjectHasIt) {
  int count = 0;
  const auto elements = OwnRuntimeBlock(
      app.runtime, vm_ClassListByKind(app.runtime, TypeOf("w_main"), kObjectKindStructure, &count));
  ASSERT_EQ(count, 1);
  const ObjItemResult result = Pick(14, "w_main", [&](DialogDriver& dialog) {
    EXPECT_EQ(dialog.Title(), "Select Structure in Window");
    EXPECT_EQ(dialog.Text(IDC_ENTRY_LABEL), "&Structures:");
    EXPECT_THAT(dialog.Lines(IDC_LIST), ElementsAre("str_total"));
    EXPECT_EQ(dialog.Text(IDC_NAME), "str_total");
    dialog.Screenshot();
    // An unknown name is refused with the dialog left open and the focus on the name, so the
    // script can go on to the next attempts.
    dialog.SetText(IDC_NAME, "str_none");
    ExpectMessage("Structure str_none not found.");
    dialog.Click(IDOK);
    EXPECT_EQ(GetFocus(), dialog.Control(IDC_NAME));
    dialog.SetText(IDC_NAME, "");
    EXPECT_FALSE(dialog.IsEnabled(IDOK));
    dialog.SetText(IDC_NAME, "STR_Total");
    dialog.Click(IDOK);
  });
  EXPECT_EQ(result.cancelled, 0u);
  // The name is matched without regard to case but returned as it was typed. A caller that needs
  // the structure itself has to use the type in structureValue, which is the class's own.
  EXPECT_STREQ(result.name, "STR_Total");
  EXPECT_EQ(result.structureValue, elements.get()[0].type);
  EXPECT_EQ(result.functionId, 0u);
}

TEST_F(ObjectItemDialogTest, AnObjectWithoutItemsLeavesOnlyCancel) {
  for (const int kind : {6, 14}) {
    const ObjItemResult result = Pick(kind, "w_plain", [&](DialogDriver& dialog) {
      EXPECT_THAT(dialog.Lines(IDC_LIST), ElementsAre());
      EXPECT_FALSE(dialog.IsEnabled(IDOK)) << kind;
      EXPECT_FALSE(dialog.IsEnabled(IDC_LIST)) << kind;
      // With the list and OK both disabled, Cancel is the control left to take the focus.
      EXPECT_EQ(GetFocus(), dialog.Control(IDCANCEL)) << kind;
      dialog.Click(IDCANCEL);
    });
    EXPECT_EQ(result.cancelled, 1u) << kind;
    EXPECT_STREQ(result.name, "") << kind;
  }
}

TEST_F(ObjectItemDialogTest, DeletesWhatTheUserConfirmsAndStaysOpen) {
  // Naming the object again reads it anew from its source; the class is looked at without that.
  const TypeId mainType = TypeOf("w_main");
  const ObjItemResult functions = Pick(6, "w_main", [&](DialogDriver& dialog) {
    // IDNO leaves both lines and the caption "Cancel". After the confirmed deletion the caption
    // turns into "&Close", since leaving the dialog no longer means that nothing happened.
    ExpectMessage("Delete function of_a ( integer ai )  returns integer?", IDNO);
    dialog.Click(IDC_DELETE_ITEM);
    EXPECT_EQ(dialog.Lines(IDC_LIST).size(), 2u);
    EXPECT_EQ(dialog.Text(IDCANCEL), "Cancel");
    ExpectMessage("Delete function of_a ( integer ai )  returns integer?", IDYES);
    dialog.Click(IDC_DELETE_ITEM);
    EXPECT_THAT(dialog.Lines(IDC_LIST), ElementsAre("of_b ( )"));
    EXPECT_EQ(SendMessageA(dialog.Control(IDC_LIST), LB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(dialog.Text(IDCANCEL), "&Close");
    dialog.Screenshot();
    dialog.Click(IDCANCEL);
  });
  // Both flags are set together: cancelled says that nothing was picked, deleted that the class
  // was changed all the same. A caller must look at deleted even after a cancel.
  EXPECT_EQ(functions.cancelled, 1u);
  EXPECT_EQ(functions.deleted, 1u);
  int count = 0;
  // Counted ahead of the second Pick, which names the object again. The one id left is turned back
  // into a prototype to show that the right function went.
  const auto ids = OwnRuntimeBlock(app.runtime, vm_ClassListFunctions(app.runtime, mainType, 0, 0, &count));
  ASSERT_EQ(count, 1);
  const FunctionPrototype left(app.runtime, mainType, ids.get()[0]);
  EXPECT_STREQ(left.facts().name, "of_b");

  const ObjItemResult structures = Pick(14, "w_main", [&](DialogDriver& dialog) {
    ExpectMessage("Delete structure str_total?", IDYES);
    dialog.Click(IDC_DELETE_ITEM);
    EXPECT_THAT(dialog.Lines(IDC_LIST), ElementsAre());
    // Deleting the last structure also clears the name field and leaves the dialog as it is for an
    // object without items.
    EXPECT_EQ(dialog.Text(IDC_NAME), "");
    EXPECT_FALSE(dialog.IsEnabled(IDOK));
    EXPECT_FALSE(dialog.IsEnabled(IDC_DELETE_ITEM));
    EXPECT_EQ(GetFocus(), dialog.Control(IDCANCEL));
    dialog.Screenshot();
    dialog.Click(IDCANCEL);
  });
  EXPECT_EQ(structures.deleted, 1u);
  // Only the count matters here, so the returned list is freed at once.
  vm_RtFree(app.runtime, vm_ClassListByKind(app.runtime, mainType, kObjectKindStructure, &count));
  EXPECT_EQ(count, 0);
}

}  // namespace
