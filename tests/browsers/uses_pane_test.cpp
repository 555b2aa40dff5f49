#include "browsers/uses_pane.h"

#include "base/date_text.h"
#include "base/handles.h"
#include "base/module.h"
#include "base/text.h"
#include "browsers/browser_record.h"
#include "browsers/multi_tree.h"
#include "host/viduv90/controls.h"
#include "host/vizi90/controls.h"
#include "platform/object_references.h"
#include "tests/support/environment_test.h"
#include "tests/support/sample_workspace.h"
#include "tests/support/screenshot.h"
#include "tests/support/tree_lines.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::string Source(const std::string& name, const std::string& ancestor, const std::string& body = {}) {
  return Format("global type %s from %s\r\n%send type\r\n", name, ancestor, body);
}

/// Stands for the browser's dialog on its "Uses" tab: the left pane of a two-pane control, whose expansions
/// it hands to the pane as the dialog does.
class UsesPaneTest : public EnvironmentTest {
 protected:
  UsesPaneTest() {
    record_.pool = pool();
    MultiTree_RegisterClasses(ModuleInstance());
    const WNDCLASSA dialogClass{
        .lpfnWndProc = DialogProc, .hInstance = ModuleInstance(), .lpszClassName = "KwUsesStandIn"};
    RegisterClassA(&dialogClass);
    dialog_ = WindowHandle(CreateWindowExA(0, dialogClass.lpszClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, 400,
                                           300, nullptr, nullptr, ModuleInstance(), nullptr));
    SetWindowLongPtrA(dialog_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    control_ = CreateWindowExA(0, kMultiTreeClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 400,
                               300, dialog_.get(), nullptr, ModuleInstance(), &record_);
    SetWindowPos(control_, nullptr, 0, 0, 400, 300, SWP_NOZORDER);
    SendMessageA(control_, MTM_SETPANES, 1, 0);
    tree = reinterpret_cast<HWND>(SendMessageA(control_, MTM_GETPANE, 1, 0));
    ShowWindow(tree, SW_SHOW);
  }

  ~UsesPaneTest() override {
    state_.reset();
    dialog_.reset();
    MultiTree_UnregisterClass(ModuleInstance());
    UnregisterClassA("KwUsesStandIn", ModuleInstance());
  }

  /// The pane of the target's application, filled.
  UsesPaneState& Fill(IUB_Environment& target) {
    state_ = std::make_unique<UsesPaneState>(tree, target.pool, &target, target.currentApplication);
    UsesPane_Prepare(*state_);
    UsesPane_Fill(*state_);
    UsesPane_Focus(*state_);
    return *state_;
  }

  ObjectNodeRecord& Node(const std::string& text) {
    ObjectNodeRecord* node = UsesPane_GetNode(tree, FindTreeItem(tree, text));
    if (!node) throw std::runtime_error("no node " + text);
    return *node;
  }

  void Expand(const std::string& text) { TreeView_Expand(tree, FindTreeItem(tree, text), TVE_EXPAND); }

  static LRESULT CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* test = reinterpret_cast<UsesPaneTest*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (test && test->state_ && message == WM_NOTIFY &&
        reinterpret_cast<const NMHDR*>(lParam)->code == TVN_ITEMEXPANDINGA)
      UsesPane_Command(*test->state_, UsesCommand::Expand,
                       reinterpret_cast<const NMTREEVIEWA*>(lParam)->itemNew.hItem);
    return DefWindowProcA(window, message, wParam, lParam);
  }

  UsesPaneState* state() const { return state_.get(); }

  HWND tree = nullptr;

 private:
  BrowserRecord record_{};
  WindowHandle dialog_;
  HWND control_ = nullptr;
  std::unique_ptr<UsesPaneState> state_;
};

bool HasButton(HWND tree, HTREEITEM item) {
  TVITEMA read{.mask = TVIF_CHILDREN, .hItem = item};
  TreeView_GetItem(tree, &read);
  return read.cChildren != 0;
}

TEST_F(UsesPaneTest, TheApplicationExpandsToWhatItsObjectsReferToLevelByLevel) {
  const UB_InterfacePtr<IUB_Workspace> workspace = OpenWorkspace(MakeSampleWorkspace());
  ASSERT_EQ(workspace->FullBuild(), S_OK);
  const std::string orders = TestPath("harbor\\orders\\orders.kwl");
  Fill(TargetEnvironment("harbor\\orders\\orders.kwt"));
  EXPECT_THAT(TreeLines(tree), ElementsAre("orders"));
  EXPECT_EQ(TreeView_GetSelection(tree), TreeView_GetRoot(tree));
  EXPECT_EQ(GetFocus(), tree);
  const ObjectNodeRecord& root = Node("orders");
  EXPECT_EQ(root.level, 1);
  EXPECT_EQ(root.kind, kObjectKindApplication);
  EXPECT_TRUE(EqualsNoCase(root.library, orders));
  EXPECT_EQ(root.comment, "Harbor Chandlery order entry");
  EXPECT_GT(std::stol(root.size), 0);
  EXPECT_FALSE(root.date.empty());
  EXPECT_TRUE(IsClass(root.type));
  EXPECT_NE(root.classValue, nullptr);

  Expand("orders");
  Expand("w_orders");
  const std::vector<std::string> expanded = TreeLines(tree);
  EXPECT_THAT(expanded, ElementsAre("orders", "orders/n_database", "orders/w_orders",
                                    "orders/w_orders/u_grid", "orders/w_orders/m_orders",
                                    "orders/w_orders/r_open_orders", "orders/w_orders/w_order_entry"))
      << "w_base is only the ancestor of w_orders";
  EXPECT_EQ(root.loaded, 2);
  EXPECT_EQ(Node("w_order_entry").level, 3);
  const ObjectNodeRecord& recordpane = Node("r_open_orders");
  EXPECT_EQ(recordpane.type, kNoClass) << "a Recordpane is no class";
  EXPECT_EQ(recordpane.classValue, nullptr);
  EXPECT_FALSE(HasButton(tree, FindTreeItem(tree, "r_open_orders")));

  TreeView_Expand(tree, TreeView_GetRoot(tree), TVE_COLLAPSE);
  Expand("orders");
  EXPECT_EQ(TreeLines(tree), expanded) << "a level is read once";
  SaveScreenshot(GetParent(GetParent(tree)), "Uses");

  host::TakeOpenPainterCalls();
  UsesPane_Command(*state(), UsesCommand::Edit, FindTreeItem(tree, "r_open_orders"));
  UsesPane_Command(*state(), UsesCommand::Edit, TreeView_GetRoot(tree));
  const auto calls = host::TakeOpenPainterCalls();
  ASSERT_EQ(calls.size(), 1u) << "the application has no painter to open";
  EXPECT_EQ(calls[0].painter, 1006u);
  EXPECT_EQ(FieldText(calls[0].request.entryName), "r_open_orders");
  EXPECT_TRUE(EqualsNoCase(FieldText(calls[0].request.libraryPath), orders));
}

TEST_F(UsesPaneTest, TakesTwoHundredItemsAndCountsWhatItLeavesOut) {
  std::vector<TestEntry> entries = {{"f_calc.srf", Source("f_calc", "function_object", "s_data ls_data\r\n")},
                                    {"f_calc.fun"},
                                    {"s_data.srs", Source("s_data", "structure")},
                                    {"s_data.str"},
                                    {"x_rates.srx", Source("x_rates", "proxy")},
                                    {"x_rates.xxy", "compiled"}};
  std::string body = "f_calc x_rates\r\n";
  for (int i = 1; i <= 205; ++i) {
    const std::string query = Format("q_%03d", i);
    entries.push_back({query + ".srq", "SELECT 1"});
    body += query + "\r\n";
  }
  entries.push_back({"app.sra", Source("app", "application", body)});
  entries.push_back({"app.apl"});
  IUB_Environment& target = OpenTarget({MakeLibrary("app.kwl", entries)});
  Fill(target);
  Expand("app");
  EXPECT_EQ(TreeView_GetCount(tree), 200u);
  EXPECT_EQ(Node("app").loaded, 207) << "what was left out counts";
  EXPECT_TRUE(FindTreeItem(tree, "q_197"));
  EXPECT_FALSE(FindTreeItem(tree, "q_198"));
  EXPECT_EQ(Node("q_197").kind, kReferenceQuery);

  EXPECT_FALSE(Node("x_rates").size.empty()) << "a proxy's entry is found under its own names";

  const HTREEITEM function = FindTreeItem(tree, "f_calc");
  EXPECT_TRUE(HasButton(tree, function)) << "it refers to s_data";
  TreeView_Expand(tree, function, TVE_EXPAND);
  EXPECT_FALSE(TreeView_GetChild(tree, function)) << "a function lists nothing";
}

TEST_F(UsesPaneTest, AnEntryTimeWithoutALocalFormShowsTheLastSecondOf1999) {
  host::host_SetClock(-1'000'000'000);
  const std::string library =
      MakeLibrary("app.kwl", {{"app.sra", Source("app", "application")}, {"app.apl"}});
  host::host_SetClock(0);
  Fill(OpenTarget({library}));
  EXPECT_EQ(Node("app").date,
            DateText({.year = 99, .month = 11, .day = 31, .hour = 23, .minute = 59, .second = 59},
                     "[SHORTDATE] [TIME]"));
}

}  // namespace
