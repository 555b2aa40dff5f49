#include "base/controls.h"
#include "base/dialog_object.h"
#include "base/handles.h"
#include "base/messages.h"
#include "base/paths.h"
#include "platform/vm_dialogs.h"
#include "tests/host/sample_dialog.h"
#include "tests/support/environment_test.h"

namespace {

using testing::ElementsAre;

class SampleDialog final : public CKL_Dialog {
 public:
  explicit SampleDialog(HWND owner) : CKL_Dialog(owner, IDD_SAMPLE) {}

  INT_PTR RunAsPage() {
    PROPSHEETPAGEA page{sizeof page};
    page.hInstance = ModuleInstance();
    page.pszTemplate = MAKEINTRESOURCEA(IDD_SAMPLE);
    page.pfnDlgProc = KL_PropertyPageProc;
    page.lParam = reinterpret_cast<LPARAM>(static_cast<CKL_Dialog*>(this));
    PROPSHEETHEADERA sheet{sizeof sheet, PSH_PROPSHEETPAGE, owner()};
    sheet.pszCaption = "Sheet";
    sheet.nPages = 1;
    sheet.ppsp = &page;
    return vm_PropertySheet(&sheet);
  }

  std::string name;

 private:
  INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    vm_DlgCommandHook(hwnd(), message, wParam, lParam);
    const bool applies =
        message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == static_cast<UINT>(PSN_APPLY);
    if (applies || (message == WM_COMMAND && wParam == IDOK)) name = ControlText(hwnd(), IDC_SAMPLE_NAME);
    if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) EndDialog(hwnd(), wParam);
    return message == WM_DRAWITEM && SendDlgItemMessageA(hwnd(), wParam, message, wParam, lParam);
  }
};

using DialogTest = EnvironmentTest;

TEST_F(DialogTest, ScriptsDriveNestedDialogsAndCancelWhatTheyLeaveOpen) {
  ExpectDialog([](DialogDriver& outer) {
    ExpectDialog([](DialogDriver& inner) { EXPECT_EQ(inner.Title(), "Sample"); });
    EXPECT_EQ(SampleDialog(outer.hwnd()).DoModal(), IDCANCEL);
    outer.SetText(IDC_SAMPLE_NAME, "w_main");
    outer.Click(IDOK);
  });
  SampleDialog dialog(frame());

  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.name, "w_main");
}

TEST_F(DialogTest, AnEditMarksItsPageAsChanged) {
  constexpr int kApplyButton = 0x3021;
  ExpectDialog([](DialogDriver& sheet) {
    EXPECT_FALSE(sheet.IsEnabled(kApplyButton));
    sheet.SetText(IDC_SAMPLE_NAME, "w_main");
    sheet.Click(kApplyButton);
  });
  SampleDialog page(frame());

  page.RunAsPage();

  EXPECT_EQ(page.name, "w_main");
}

TEST_F(DialogTest, CheckMarksStayWithTheirLinesInASortedList) {
  ExpectDialog([](DialogDriver& dialog) {
    const HWND list = dialog.Control(IDC_SAMPLE_CHECK_LIST);
    SendMessageA(list, CLM_SETCHECK, SendPointer(list, LB_ADDSTRING, 0, "m"), TRUE);
    SendPointer(list, LB_ADDSTRING, 0, "a");
    SendPointer(list, LB_ADDSTRING, 0, "z");
    dialog.Select(IDC_SAMPLE_CHECK_LIST, "z");
    SendMessageA(list, WM_KEYDOWN, VK_SPACE, 0);
    dialog.Screenshot();

    const auto mark = [&](int line) { return SendMessageA(list, CLM_GETCHECK, line, 0); };
    EXPECT_THAT((std::array{mark(0), mark(1), mark(2)}), ElementsAre(FALSE, TRUE, TRUE));
  });
  SampleDialog(frame()).DoModal();
}

TEST_F(DialogTest, AFileChooserIsAnsweredOrDriven) {
  char path[MAX_PATH] = "";
  const auto choose = [&] {
    return vm_ChooseFile(&environment(), frame(), ChosenFile::Library, path, sizeof path, 0);
  };

  ExpectFileChooser({MakeFolder("lib") + "\\main"});
  EXPECT_TRUE(choose());
  EXPECT_EQ(path, TestPath("lib\\main.kwl"));
  EXPECT_EQ(CurrentDirectory(), TestPath("lib"));

  ExpectDialog([](DialogDriver& dialog) { EXPECT_EQ(dialog.Title(), "Select Library"); });
  EXPECT_FALSE(choose());
}

TEST_F(DialogTest, MessagesAndMenusGetTheirAnswers) {
  ExpectMessage("Library", IDYES);
  EXPECT_EQ(ShowMessage(&environment(), nullptr, "Caption", kQuestion, IDS_LIBRARY), IDYES);
  EXPECT_EQ(TakeMessages().at(0).caption, "Caption");

  const MenuHandle menu(CreatePopupMenu());
  AppendMenuA(menu.get(), MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu.get(), MF_STRING, IDHELP, "&Help");
  ExpectMenu([](PopupMenu& shown) {
    EXPECT_THAT(shown.Labels(), ElementsAre("-", "&Help"));
    shown.Choose("&Help");
  });
  EXPECT_EQ(TrackPopupMenu(menu.get(), TPM_RETURNCMD, 0, 0, 0, frame(), nullptr), IDHELP);
}

}  // namespace
