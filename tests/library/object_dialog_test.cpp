/*
 * Exercises the type box, library list and object list that the object dialogs share, without any
 * of the finished dialogs around them. A bare dialog procedure forwards control notifications and
 * owner-draw messages to the shared functions, and finds their context through a pointer stored in
 * the window. The tests change a selection or call a function directly, then read the controls,
 * the context and the profile. Two libraries with overlapping names let them tell merged entries
 * from separate ones.
 */
#include "base/controls.h"
#include "base/library_list.h"
#include "base/module.h"
#include "library/dialogs/library_selection.h"
#include "library/dialogs/object_dialog_drawing.h"
#include "library/dialogs/object_list.h"
#include "library/dialogs/object_type_box.h"
#include "platform/development_services.h"
#include "tests/library/library_test.h"

namespace {

/// The least dialog that the shared pieces make up, over two libraries.
class ObjectDialogTest : public EnvironmentTest {
 protected:
  ObjectDialogTest() {
    ObjDlg_InitContext(context, window.get());
    // The window already exists at this point, so messages sent during its creation found no
    // pointer here. Filling the library list comes after, when the drawing code can reach the
    // context.
    SetWindowLongPtrA(window.get(), DWLP_USER, reinterpret_cast<LONG_PTR>(&context));
    ObjDlg_FillLibraryListBox(app, window.get(), IDC_LIBRARY_LIST);
  }
  ~ObjectDialogTest() override { ObjDlg_FreeContext(context); }

  static INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* context = reinterpret_cast<ObjDlgContext*>(GetWindowLongPtrA(dialog, DWLP_USER));
    // Owner-drawn controls are measured while the dialog is still being created, before the
    // context pointer is stored. This branch therefore works without it, whereas drawing checks
    // for it.
    if (message == WM_MEASUREITEM)
      ObjDlg_MeasureTypeItem(dialog, *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
    if (message == WM_DRAWITEM && context)
      (wParam == IDC_OBJECT_TYPE ? ObjDlg_DrawTypeItem : ObjDlg_DrawLibraryItem)(
          *context, *reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    if (message == WM_COMMAND && wParam == MAKEWPARAM(IDC_OBJECT_TYPE, CBN_SELCHANGE))
      ObjDlg_OnTypeChange(*context, dialog, false);
    // Each notification of the list is passed on with its code in the high word, and
    // ObjDlg_OnSelect sorts them out. The type box above is matched on id and code together.
    if (message == WM_COMMAND && LOWORD(wParam) == IDC_LIST)
      ObjDlg_OnSelect(*context, dialog, GetDlgItem(dialog, IDC_LIST), HIWORD(wParam), context->typeFilter,
                      ListedFrom::SelectedLibrary);
    return message == WM_MEASUREITEM || message == WM_DRAWITEM;
  }

  void SelectLibraries(const std::string& selection) {
    // Index -1 addresses all lines. Clearing them first means that what is selected afterwards
    // comes from the restored setting and not from an earlier step.
    SendDlgItemMessageA(window.get(), IDC_LIBRARY_LIST, LB_SETSEL, FALSE, -1);
    SetLibrarySelection(&app, selection.c_str());
    ObjDlg_RestoreLibrarySelection(context, window.get());
  }

  const std::string first = MakeLibrary("first.kwl", {{"w_b.srw", "", "Bee"}, {"r@1.srd"}, {"r.srd"}});
  // W_B repeats w_b of the first library in another case, and w_about has both a source and a
  // compiled entry. Each of them must still give a single line in the list.
  const std::string second = MakeLibrary("second.kwl", {{"W_B.srw"}, {"w_about.srw"}, {"w_about.win"}});
  IUB_Environment& app = OpenTarget({first, second});
  ObjDlgContext context{.environment = &app, .pool = app.pool};
  // Declared after the context, so it is destroyed first and the procedure's pointer does not
  // outlive its target.
  WindowHandle window{CreateDialogA(ModuleInstance(), "OBJECT_DIALOG", frame(), Procedure)};
  DialogDriver dialog{window.get()};
};

TEST_F(ObjectDialogTest, ListsEachObjectOfTheSelectedLibrariesOnce) {
  // The setting is a list of paths that each end in a semicolon, and the upper-case path still has
  // to match its line.
  SelectLibraries(first + ";" + ToUpper(second) + ";");
  sys_ProfileSetString(&app, "kw", "OpenSelection", "99");
  ObjDlg_FillTypeCombo(context, window.get(), false);
  EXPECT_EQ(context.kind, ObjectKind::Application);

  dialog.Select(IDC_OBJECT_TYPE, "Windows");
  EXPECT_THAT(dialog.Lines(IDC_LIST), ElementsAre("w_about", "w_b"));
  EXPECT_EQ(sys_ProfileGetInt(&app, "kw", "OpenSelection", -1), 9);
  EXPECT_EQ(dialog.Text(IDC_NAME), "w_about");
  EXPECT_EQ(ObjDlg_GetDialogLibrary(app, window.get()), second);

  dialog.Select(IDC_LIST, "w_b");
  EXPECT_EQ(dialog.Text(IDC_COMMENTS), "Bee");
  // Both selected libraries have w_b, so no single one is named for it, while w_about, found only
  // in the second, gave that library above.
  EXPECT_EQ(ObjDlg_GetDialogLibrary(app, window.get()), std::nullopt);

  // The name stored under this key replaces w_b, which was the selected one until now.
  sys_ProfileSetString(&app, "kw", "LastObject1002", "w_about");
  Lib_KindToTypeCode(context, window.get());
  EXPECT_EQ(dialog.Text(IDC_NAME), "w_about");
  ShowWindow(window.get(), SW_SHOW);
  dialog.Screenshot();
}

TEST_F(ObjectDialogTest, AReportingEditionHidesThePartsOfForms) {
  host::SetEdition(kEditionReports);
  context.kind = ObjectKind::Query;
  SelectLibraries("");

  ObjDlg_FillTypeCombo(context, window.get(), false);
  dialog.Select(IDC_OBJECT_TYPE, "Reports");

  EXPECT_THAT(dialog.Lines(IDC_OBJECT_TYPE), ElementsAre("Queries", "Reports"));
  EXPECT_THAT(dialog.Lines(IDC_LIST), ElementsAre("r"));
}

TEST_F(ObjectDialogTest, FindsANameByItsStartAndNotesWhereObjectsAre) {
  context.item = MakeInPool<ObjDlgItem>(app.pool).release();
  *context.item = {&app, app.pool};
  ObjDlg_FillEntryList(context, window.get(), first, {.typeFilter = "srw", .item = context.item});

  // The second call adds to the lines of the first instead of replacing them: w_b stays once in
  // its first spelling and w_about joins it. The result is true because a name starting with w_a
  // was found.
  EXPECT_TRUE(ObjDlg_FillEntryList(context, window.get(), second, {"srw", "w_a", false, true, context.item}));
  EXPECT_THAT(dialog.Lines(IDC_LIST), ElementsAre("w_about", "w_b"));

  SendMessageA(dialog.Control(IDC_LIST), LB_SETCURSEL, 1, 0);
  SelectLibraries(second);
  ObjDlg_OnSelect(context, window.get(), dialog.Control(IDC_LIST), LBN_SELCHANGE, "win",
                  ListedFrom::SelectedLibrary, context.item);
  EXPECT_EQ(dialog.Text(IDC_COMMENTS), "Bee");
}

TEST_F(ObjectDialogTest, TheSelectedLibraryCountsAndIsRemembered) {
  SelectLibraries(second);
  // The caret is put on the first library while the second is selected, which shows that the
  // selection decides and not the caret.
  SendMessageA(dialog.Control(IDC_LIBRARY_LIST), LB_SETCARETINDEX, 0, 0);
  EXPECT_EQ(ObjDlg_GetDialogLibrary(app, window.get()), second);

  ObjDlg_SaveLibrarySelection(context, window.get());
  SendMessageA(dialog.Control(IDC_LIBRARY_LIST), LB_SETSEL, FALSE, -1);
  EXPECT_EQ(ObjDlg_GetDialogLibrary(app, window.get()), std::nullopt);
  ObjDlg_RestoreLibrarySelection(context, window.get());
  EXPECT_THAT(SelectedLibraries(window.get()), ElementsAre(second));

  // A setting that matches no library, and is far longer than a path, selects the first library
  // instead of none.
  SelectLibraries(std::string(2000, 'x'));
  EXPECT_THAT(SelectedLibraries(window.get()), ElementsAre(first));
}

}  // namespace
