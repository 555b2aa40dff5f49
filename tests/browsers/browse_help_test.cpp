#include "browsers/browse_help.h"

#include "host/viduv90/controls.h"
#include "resources/browsers/browser_ids.h"
#include "tests/browsers/browser_fixture.h"

namespace {

/// A script function of the class with its prototype and its script.
std::string Function(std::string_view prototype, std::string_view script) {
  return "forward prototypes\r\n" + std::string(prototype) + "\r\nend prototypes\r\n\r\n" +
         std::string(prototype) + ";" + std::string(script) + "\r\nend function\r\n\r\n";
}

/// "w_base" names its help for the class and for each member, "w_child" inherits both, "w_plain" has none
/// and "w_vague" one whose script returns no number.
std::vector<TestEntry> HelpLibrary() {
  return {
      {"app.sra", Object("app", "application", Function("public function integer kw_help ()", "return 900"))},
      {"app.apl"},
      {"w_base.srw", Object("w_base", "window",
                            Function("public function integer kw_help ()", "return 500") +
                                Function("public function integer kw_help (integer ai_member)",
                                         "if ai_member > 0 then\r\nreturn 510\r\nend if"))},
      {"w_base.win"},
      {"w_child.srw", Object("w_child", "w_base", Function("public function integer of_b ()", "return 1"))},
      {"w_child.win"},
      {"w_plain.srw", Object("w_plain", "window", Function("public function integer of_c ()", "return 2"))},
      {"w_plain.win"},
      {"w_vague.srw",
       Object("w_vague", "window", Function("public function integer kw_help ()", "return ii_x"))},
      {"w_vague.win"},
      {"w_loop.srw", Object("w_loop", "w_knot", Function("public function integer of_d ()", "return 3"))},
      {"w_loop.win"},
      {"w_knot.srw", Object("w_knot", "w_loop")},
      {"w_knot.win"},
  };
}

class BrowseHelpTest : public EnvironmentTest {
 protected:
  BrowseHelpTest() {
    EXPECT_TRUE(MODULE_EXPORT(KL_Browser)(&environment(), nullptr));
    dialog_ = environment().classBrowser;
    multiTree_ = FindWindowExA(dialog_, nullptr, kMultiTreeClass, nullptr);
  }
  ~BrowseHelpTest() override {
    if (IsWindow(dialog_)) SendMessageA(dialog_, WM_CLOSE, 0, 0);
  }

  HWND Left() const { return reinterpret_cast<HWND>(SendMessageA(multiTree_, MTM_GETPANE, 1, 0)); }
  HWND Right() const { return reinterpret_cast<HWND>(SendMessageA(multiTree_, MTM_GETPANE, 2, 0)); }

  void SelectTab(int index) const {
    const HWND tabs = GetDlgItem(dialog_, IDC_BROWSER_TABS);
    TabCtrl_SetCurSel(tabs, index);
    NMHDR header{tabs, IDC_BROWSER_TABS, static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageA(dialog_, WM_NOTIFY, IDC_BROWSER_TABS, reinterpret_cast<LPARAM>(&header));
  }

  static void Click(HWND pane, HTREEITEM item) {
    KL_SetBrowserLeftFocus(pane);
    SetFocus(pane);
    TreeView_SelectItem(pane, item);
  }

  /// The member of the open "Functions" category whose text begins with `name`, or the category itself.
  HTREEITEM Function(std::string_view name) const {
    const HTREEITEM functions = BrowseFindItemByText(Right(), "Functions");
    if (name.empty()) return functions;
    TreeView_Expand(Right(), functions, TVE_EXPAND);
    for (HTREEITEM item = TreeView_GetChild(Right(), functions); item;
         item = TreeView_GetNextSibling(Right(), item))
      if (BrowseGetItemText(Right(), item).starts_with(name)) return item;
    return nullptr;
  }

  /// Chooses "Help" on the pane, as from its menu, and gives what the environment was asked to show.
  std::string Help(HWND pane) const {
    const std::size_t before = OutputLines(host::kRequestsTab).size();
    SendMessageA(pane, WM_COMMAND, ID_BROWSER_HELP, 0);
    const std::vector<std::string> lines = OutputLines(host::kRequestsTab);
    return lines.size() == before + 1 ? lines.back()
                                      : "(" + std::to_string(lines.size() - before) + " requests)";
  }

  IUB_Environment& app_ = OpenTarget({MakeLibrary("help.kwl", HelpLibrary())});
  HWND dialog_ = nullptr;
  HWND multiTree_ = nullptr;
};

constexpr int kWindowTab = 2;
constexpr int kUsesTab = 12;

TEST_F(BrowseHelpTest, AMemberOrAnObjectShowsTheHelpThatItsClassNames) {
  SelectTab(kWindowTab);
  struct Case {
    const char* object;
    const char* member;  ///< Empty for the category; null for Help from the left pane.
    unsigned context;
  };
  const Case cases[] = {
      {"w_child", "of_b", 510},                             // the member's help, inherited from the ancestor
      {"w_child", "", 500},                                 // a category has no member: the class's help
      {"w_child", nullptr, 500}, {"w_plain", "of_c", 60},   // none up to the language's own class
      {"w_plain", nullptr, 60},  {"w_vague", nullptr, 60},  // its help gives no context
      {"w_loop", "of_d", 60},    {"w_knot", nullptr, 60},   // ancestors in a circle
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.object) + " " + (c.member ? c.member : "(left)"));
    Click(Left(), BrowseFindItemByText(Left(), c.object));
    HWND pane = Left();
    if (c.member) {
      const HTREEITEM member = Function(c.member);
      ASSERT_NE(member, nullptr);
      Click(Right(), member);
      pane = Right();
    }
    EXPECT_EQ(Help(pane), "Help context " + std::to_string(c.context) + " (command 1)");
  }
}

TEST_F(BrowseHelpTest, TheUsesTabShowsTheHelpOfTheSelectedObject) {
  SelectTab(kUsesTab);
  ASSERT_NE(TreeView_GetSelection(Left()), nullptr);
  EXPECT_EQ(Help(Left()), "Help context 900 (command 1)");
  // Without a selection there is nothing to look the help up for.
  TreeView_SelectItem(Left(), nullptr);
  EXPECT_EQ(Help(Left()), "Help context 60 (command 1)");
}

}  // namespace
