// The object dialogs of the built DLL, used on the sample as a painter of the environment uses them.

#include "api/object_dialogs.h"
#include "api/open_request.h"
#include "base/runtime_block.h"
#include "base/text.h"
#include "host/viduv90/dialogs/class_browser_ids.h"
#include "platform/development_services.h"
#include "platform/vm_dialogs.h"
#include "resources/library/library_ids.h"
#include "resources/library/object_dialog_ids.h"
#include "tests/support/environment_test.h"
#include "tests/support/sample_workspace.h"
#include "tests/support/tree_lines.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsSupersetOf;
using testing::Not;

class ObjectDialogsTest : public EnvironmentTest {
 protected:
  ObjectDialogsTest() { EXPECT_EQ(workspace->FullBuild(), S_OK); }

  std::string CurrentLibrary() {
    char path[MAX_PATH] = "";
    dev_GetCurrentLibrary(&app, path);
    return path;
  }

  const UB_InterfacePtr<IUB_Workspace> workspace = OpenWorkspace(MakeSampleWorkspace());
  IUB_Environment& app = TargetEnvironment("harbor\\orders\\orders.kwt");
  const std::string orders = TestPath("harbor\\orders\\orders.kwl");
  const std::string foundation = TestPath("harbor\\shared\\foundation.kwl");
};

TEST_F(ObjectDialogsTest, OpensAWindowByItsKindAndAMenuAsAnyObject) {
  dev_SetCurrentLibrary(&app, orders.c_str());
  ExpectDialog([&](DialogDriver& dialog) {
    EXPECT_THAT(dialog.Lines(IDC_LIST), Contains("w_orders"));
    dialog.Select(IDC_LIST, "w_orders");
    EXPECT_EQ(dialog.Text(IDC_COMMENTS), "The list of open orders");
    dialog.Click(IDOK);
  });
  const ObjDlgResult window = MODULE_EXPORT(KL_OpenObjectDlg)(&app, ObjectKind::Window, frame());
  EXPECT_STREQ(window.name, "w_orders");
  EXPECT_TRUE(EqualsNoCase(window.library, orders));
  EXPECT_EQ(window.action, ObjDlgAction::Open);
  EXPECT_EQ(window.kind, ObjectKind::Window);

  ExpectDialog([&](DialogDriver& dialog) {
    dialog.Select(IDC_OBJECT_TYPE, "Menus");
    dialog.Select(IDC_LIST, "m_orders");
    dialog.Click(IDOK);
  });
  const ObjDlgResult menu = MODULE_EXPORT(KL_OpenObjectDlg)(&app, kAnyObject, frame());
  EXPECT_STREQ(menu.name, "m_orders");
  EXPECT_EQ(menu.action, ObjDlgAction::Open);
  EXPECT_EQ(menu.kind, ObjectKind::Menu);
}

TEST_F(ObjectDialogsTest, SavesUnderANewNameAndReplacesAnObjectAfterTheQuestion) {
  ExpectDialog([&](DialogDriver& dialog) {
    dialog.SetText(IDC_NAME, "w_orders_copy");
    dialog.SetText(IDC_COMMENTS, "A copy of the list");
    dialog.Click(IDOK);
  });
  const SaveObjectResult saved =
      MODULE_EXPORT(KL_SaveObjectDlg)(&app, ObjectKind::Window, frame(), "w_orders", orders.c_str(), FALSE);
  EXPECT_EQ(saved.status, 0u);
  EXPECT_STREQ(saved.name, "w_orders_copy");
  EXPECT_STREQ(saved.comments, "A copy of the list");
  EXPECT_TRUE(EqualsNoCase(saved.library, orders));
  EXPECT_STREQ(app.request->entryName, "w_orders_copy");
  EXPECT_EQ(app.request->requestCode, 1002);

  ExpectDialog([&](DialogDriver& dialog) {
    ExpectMessage("Replace existing w_about?", IDYES);
    dialog.SetText(IDC_NAME, "w_about");
    dialog.Click(IDOK);
  });
  const SaveObjectResult replaced =
      MODULE_EXPORT(KL_SaveObjectDlg)(&app, ObjectKind::Window, frame(), "w_orders", orders.c_str(), FALSE);
  EXPECT_EQ(replaced.status, 0u);
  EXPECT_STREQ(replaced.name, "w_about");
}

TEST_F(ObjectDialogsTest, InheritsAWindowFromTheSharedLibrary) {
  SetLibrarySelection(&app, (foundation + ";").c_str());
  ExpectDialog([&](DialogDriver& dialog) {
    dialog.Select(IDC_LIST, "w_base");
    dialog.Click(IDOK);
  });
  ObjDlgResult result{};
  MODULE_EXPORT(KL_InheritObjectDlg)(&result, &app, ObjectKind::Window, frame());
  EXPECT_EQ(result.action, ObjDlgAction::Inherit);
  EXPECT_STREQ(result.name, "w_base");
  EXPECT_TRUE(EqualsNoCase(result.library, foundation));
  EXPECT_EQ(result.kind, ObjectKind::Window);
}

TEST_F(ObjectDialogsTest, OpensAnObjectInsideAnotherAndFindsOneByItsSource) {
  ExpectDialog([&](DialogDriver& dialog) {
    EXPECT_EQ(dialog.Text(IDC_NAME), "w_order_entry");
    dialog.Click(IDOK);
  });
  const ObjDlgResult named =
      MODULE_EXPORT(KL_OpenObjectInObjectDlg)(&app, ObjectKind::Window, frame(), "w_order_e", FALSE, 0);
  EXPECT_STREQ(named.name, "w_order_entry");
  EXPECT_TRUE(EqualsNoCase(named.library, orders));

  ExpectDialog([&](DialogDriver& opener) {
    ExpectDialog([&](DialogDriver& browse) {
      SendMessageA(browse.Control(IDC_LIST), LB_SETSEL, TRUE, -1);
      browse.SetText(IDC_NAME, "menuname = \"m_orders\"");
      browse.Click(IDC_BROWSE);
      browse.Click(IDOK);
    });
    opener.Click(IDC_BROWSE);
  });
  const ObjDlgResult found =
      MODULE_EXPORT(KL_OpenObjectInObjectDlg)(&app, ObjectKind::Window, frame(), nullptr, TRUE, 0);
  EXPECT_EQ(found.action, ObjDlgAction::Open);
  EXPECT_STREQ(found.name, "w_orders");
  EXPECT_TRUE(EqualsNoCase(found.library, orders));
}

TEST_F(ObjectDialogsTest, DeletesAFormOfTheCurrentLibrary) {
  dev_SetCurrentLibrary(&app, orders.c_str());
  ExpectDialog([&](DialogDriver& dialog) {
    dialog.Select(IDC_LIST, "w_about");
    ExpectMessage("Delete w_about?", IDYES);
    dialog.Click(IDOK);
    EXPECT_THAT(dialog.Lines(IDC_LIST), Not(Contains("w_about")));
    dialog.Click(IDCANCEL);
  });
  MODULE_EXPORT(KL_DeleteObjectDlg)(&app, ObjectKind::Form, frame());
  EXPECT_THAT(EntryNames(orders), Not(Contains("w_about.srw")));
  EXPECT_THAT(EntryNames(orders), Not(Contains("w_about.win")));
  EXPECT_STREQ(app.request->entryName, "w_about");
  EXPECT_EQ(app.request->requestCode, 1030);
}

TEST_F(ObjectDialogsTest, PicksAFunctionAndAStructureOfAWindow) {
  const std::uint16_t found = vm_ClassFind(app.runtime, orders.c_str(), "w_order_entry", kObjectKindWindow);
  const TypeId type = vm_ClassGetDescriptor(app.runtime, found, "w_order_entry");
  ExpectDialog([&](DialogDriver& dialog) {
    EXPECT_THAT(dialog.Lines(IDC_LIST),
                ElementsAre("of_total ( )  returns decimal",
                            "of_fill_lines ( ref long al_rows[], string as_filter )  returns integer"));
    dialog.Select(IDC_LIST, "of_fill_lines ( ref long al_rows[], string as_filter )  returns integer");
    dialog.Click(IDOK);
  });
  const ObjItemResult function = MODULE_EXPORT(KL_OpenObjectItemDlg)(&app, ObjectKind{6}, frame(), &type);
  EXPECT_EQ(function.cancelled, 0u);
  EXPECT_STREQ(function.name, "of_fill_lines");
  int count = 0;
  const auto own = OwnRuntimeBlock(app.runtime, vm_ClassListFunctions(app.runtime, type, 0, 0, &count));
  ASSERT_EQ(count, 2);
  EXPECT_EQ(function.functionId, own.get()[1]);
  EXPECT_EQ(function.functionId16, own.get()[1]);

  ExpectDialog([&](DialogDriver& dialog) {
    EXPECT_THAT(dialog.Lines(IDC_LIST), ElementsAre("str_line_total"));
    dialog.SetText(IDC_NAME, "str_missing");
    ExpectMessage("Structure str_missing not found.");
    dialog.Click(IDOK);
    dialog.Click(IDCANCEL);
  });
  const ObjItemResult cancelled = MODULE_EXPORT(KL_OpenObjectItemDlg)(&app, ObjectKind{14}, frame(), &type);
  EXPECT_EQ(cancelled.cancelled, 1u);
  EXPECT_STREQ(cancelled.name, "");

  ExpectDialog([&](DialogDriver& dialog) {
    dialog.Select(IDC_LIST, "of_total ( )  returns decimal");
    ExpectMessage("Delete function of_total ( )  returns decimal?", IDYES);
    dialog.Click(IDC_DELETE_ITEM);
    EXPECT_THAT(dialog.Lines(IDC_LIST),
                ElementsAre("of_fill_lines ( ref long al_rows[], string as_filter )  returns integer"));
    dialog.Click(IDCANCEL);
  });
  const ObjItemResult deleted = MODULE_EXPORT(KL_OpenObjectItemDlg)(&app, ObjectKind{6}, frame(), &type);
  EXPECT_EQ(deleted.deleted, 1u);
  vm_RtFree(app.runtime, vm_ClassListFunctions(app.runtime, type, 0, 0, &count));
  EXPECT_EQ(count, 1);
}

TEST_F(ObjectDialogsTest, ShowsEveryClassOfTheApplicationAndTheWindowsInTheEnvironmentsTemplate) {
  ObjDlgContext parameters{.kind = ObjectKind::Window, .environment = &app, .pool = app.pool};
  ExpectDialog([&](DialogDriver& classes) {
    const HWND tree = classes.Control(IDC_CLASS_TREE);
    EXPECT_THAT(
        TreeLines(tree),
        IsSupersetOf({"application/orders", "function_object/f_format_money", "menu/m_base/m_orders",
                      "nonvisualobject/n_customer", "nonvisualobject/n_pricing", "proxy/x_shipping_rates",
                      "recordpane/u_grid", "structure/s_address", "transaction/n_database",
                      "window/w_base/w_customers", "window/w_base/w_dialog/w_about",
                      "window/w_base/w_dialog/w_order_entry", "window/w_base/w_orders"}));
    EXPECT_THAT(TreeLines(tree), Not(Contains(HasSubstr("w_stock")))) << "it is the other target's";
    classes.Click(IDC_SHOW_WINDOWS);
    EXPECT_THAT(TreeLines(tree),
                ElementsAre("w_base", "w_base/w_customers", "w_base/w_dialog", "w_base/w_dialog/w_about",
                            "w_base/w_dialog/w_order_entry", "w_base/w_orders"));
    classes.Click(IDCANCEL);
  });
  EXPECT_EQ(vm_DialogBoxParam(GetModuleHandleA("VIDUV90.dll"), IDD_CLASS_BROWSER, frame(),
                              MODULE_EXPORT(KL_BrowseClassDlgProc), reinterpret_cast<LPARAM>(&parameters)),
            1);
}

/// Windows of one library whose names are longer than a short text holds in place.
class ClassChoiceTest : public EnvironmentTest {
 protected:
  static std::string Window(const std::string& name, const std::string& ancestor) {
    return Format("global type %s from %s\r\nend type\r\n", name, ancestor);
  }

  /// Runs the class hierarchy from the inherit dialog's Browse for the kind, and chooses the class.
  ObjDlgResult InheritThroughBrowse(ObjectKind kind, const std::string& chosen) {
    ExpectDialog([&](DialogDriver& inherit) {
      ExpectDialog([&](DialogDriver& classes) {
        const HWND tree = classes.Control(IDC_CLASS_TREE);
        EXPECT_EQ(classes.Title(), "Window Class Browser");
        EXPECT_THAT(TreeLines(tree), ElementsAre(base, base + "/" + sheet));
        TreeView_SelectItem(tree, FindTreeItem(tree, chosen));
        classes.Click(IDOK);
      });
      inherit.Click(IDC_BROWSE);
    });
    ObjDlgResult result{};
    return *MODULE_EXPORT(KL_InheritObjectDlg)(&result, &app, kind, frame());
  }

  const std::string base = "w_base_of_every_sheet";
  const std::string sheet = "w_sheet_of_the_ledger";
  const std::string library = MakeLibrary("ledger.kwl", {{base + ".srw", Window(base, "window")},
                                                         {base + ".win"},
                                                         {sheet + ".srw", Window(sheet, base)},
                                                         {sheet + ".win"}});
  IUB_Environment& app = OpenTarget({library});
};

TEST_F(ClassChoiceTest, TheChosenClassIsTheCallersAloneAndTheEnvironmentEndsWithNothingHeld) {
  const ObjDlgResult result = InheritThroughBrowse(ObjectKind::Window, sheet);
  EXPECT_EQ(result.action, ObjDlgAction::Inherit);
  EXPECT_EQ(result.name, sheet);
  EXPECT_TRUE(EqualsNoCase(result.library, library));
}

TEST_F(ClassChoiceTest, BrowseOfAFormOrAWindowOfAnotherKindShowsTheWindows) {
  for (const ObjectKind kind : {ObjectKind::Form, ObjectKind{21}}) {
    const ObjDlgResult result = InheritThroughBrowse(kind, base);
    EXPECT_EQ(result.action, ObjDlgAction::Inherit) << static_cast<int>(kind);
    EXPECT_EQ(result.name, base);
    EXPECT_EQ(result.kind, kind);
  }
}

}  // namespace
