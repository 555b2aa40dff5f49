// The class browser as the environment opens it from its Tools menu, on the sample workspace.

#include "api/class_browser.h"
#include "browsers/multi_tree.h"
#include "host/vizi90/controls.h"
#include "resources/browsers/browser_ids.h"
#include "tests/support/environment_test.h"
#include "tests/support/handle_counts.h"
#include "tests/support/sample_workspace.h"

namespace {

struct Footprint {
  std::size_t blocks;
  std::size_t windows;
  std::size_t gdiObjects;  ///< An image list holds its pictures in GDI bitmaps and device contexts.

  bool operator==(const Footprint&) const = default;
};

void PrintTo(const Footprint& footprint, std::ostream* out) {
  *out << footprint.blocks << " blocks, " << footprint.windows << " windows and " << footprint.gdiObjects
       << " GDI objects";
}

Footprint FootprintNow() {
  PumpMessages();
  return {host::host_LiveBlockCount(), LiveWindows(), LiveGdiObjects()};
}

/// As a click on the tab.
void SelectTab(HWND dialog, int index) {
  const HWND tabs = GetDlgItem(dialog, IDC_BROWSER_TABS);
  TabCtrl_SetCurSel(tabs, index);
  NMHDR header{tabs, IDC_BROWSER_TABS, static_cast<UINT>(TCN_SELCHANGE)};
  SendMessageA(dialog, WM_NOTIFY, IDC_BROWSER_TABS, reinterpret_cast<LPARAM>(&header));
}

class ClassBrowserOnTheSample : public EnvironmentTest {
 protected:
  ClassBrowserOnTheSample() { OpenWorkspace(MakeSampleWorkspace()); }

  /// Opens the browser, goes through the tabs that make pictures, lists and views of their own, and closes
  /// it as its user does.
  void OpenAndClose() {
    ASSERT_TRUE(MODULE_EXPORT(KL_Browser)(&environment(), nullptr));
    const HWND dialog = environment().classBrowser;
    const HWND panes = FindWindowExA(dialog, nullptr, kMultiTreeClass, nullptr);
    const auto left = reinterpret_cast<HWND>(SendMessageA(panes, MTM_GETPANE, 1, 0));
    const auto right = reinterpret_cast<HWND>(SendMessageA(panes, MTM_GETPANE, 2, 0));
    for (const int tab : {2, 12, 11, 0}) {
      SelectTab(dialog, tab);
      TreeView_Expand(left, TreeView_GetRoot(left), TVE_EXPAND);
      TreeView_Expand(right, TreeView_GetRoot(right), TVE_EXPAND);
    }
    ASSERT_GT(TreeView_GetCount(right), 1u);
    SendMessageA(dialog, WM_CLOSE, 0, 0);
    ASSERT_FALSE(IsWindow(dialog));
  }
};

TEST_F(ClassBrowserOnTheSample, OpeningAndClosingItFiftyTimesLeavesNothingBehind) {
  OpenAndClose();
  const Footprint before = FootprintNow();
  ASSERT_GT(before.windows, 0u);
  for (int round = 0; round < 50; ++round) OpenAndClose();
  EXPECT_EQ(FootprintNow(), before);
}

}  // namespace
