#include "browsers/script_browser.h"

#include "base/controls.h"
#include "base/handles.h"
#include "base/module.h"
#include "host/viduv90/controls.h"
#include "platform/system_services.h"
#include "tests/support/environment_test.h"
#include "tests/support/reference_tree.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr char kHostClass[] = "KwScriptTreeHost";

/// A window of the host with a tree of its own, in which the host keeps one item of its own.
class ScriptBrowserTest : public EnvironmentTest {
 protected:
  ScriptBrowserTest() {
    const WNDCLASSA hostClass{
        .lpfnWndProc = HostProc, .hInstance = ModuleInstance(), .lpszClassName = kHostClass};
    RegisterClassA(&hostClass);
    host_ = WindowHandle(CreateWindowExA(0, kHostClass, "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 600, nullptr,
                                         nullptr, ModuleInstance(), nullptr));
    SetWindowLongPtrA(host_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    tree_ = CreateWindowExA(0, WC_TREEVIEWA, "", WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_SHOWSELALWAYS,
                            0, 0, 300, 600, host_.get(), nullptr, nullptr, nullptr);
    images_ = ImageList_Create(16, 16, ILC_COLOR4 | ILC_MASK, 4, 4);
    ImageList_AddIcon(images_, LoadIcon(nullptr, IDI_APPLICATION));
    TreeView_SetImageList(tree_, images_, TVSIL_NORMAL);
    TVINSERTSTRUCTA insert{.hParent = TVI_ROOT, .hInsertAfter = TVI_LAST};
    insert.item = {.mask = TVIF_TEXT | TVIF_PARAM,
                   .pszText = const_cast<char*>("Workspace"),
                   .lParam = reinterpret_cast<LPARAM>(&hostData_)};
    hostItem_ = TreeView_InsertItem(tree_, &insert);
    reference_.emplace(tree_);
  }

  ~ScriptBrowserTest() override {
    host_.reset();
    UnregisterClassA(kHostClass, ModuleInstance());
    ImageList_Destroy(images_);
  }

  HRESULT Attach() { return KL_KestrelScriptBrowser(services(), tree_); }

  std::vector<HTREEITEM> ChildrenOf(HTREEITEM parent) const { return reference_->ChildrenOf(parent); }
  std::string Text(HTREEITEM item) const { return reference_->Text(item); }
  int Image(HTREEITEM item) const { return reference_->Image(item); }
  HTREEITEM Open(const std::string& path) const { return reference_->Open(path); }
  std::vector<std::string> Children(const std::string& path) const { return reference_->Children(path); }

  static LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* test = reinterpret_cast<ScriptBrowserTest*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (test && message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code != NM_CUSTOMDRAW) {
      const auto& change = *reinterpret_cast<const NMTREEVIEWA*>(lParam);
      test->heard_.push_back({change.hdr.code, change.itemNew.hItem});
    }
    return DefWindowProcA(window, message, wParam, lParam);
  }

  struct Heard {
    UINT code;
    HTREEITEM newItem;
  };

  WindowHandle host_;
  HWND tree_ = nullptr;
  HIMAGELIST images_ = nullptr;
  int hostData_ = 0;
  HTREEITEM hostItem_ = nullptr;
  std::optional<ReferenceTree> reference_;
  std::vector<Heard> heard_;
};

TEST_F(ScriptBrowserTest, PutsTheLanguageAfterTheHostsItems) {
  ASSERT_EQ(Attach(), S_OK);
  const auto top = ChildrenOf(nullptr);
  ASSERT_EQ(top.size(), 2u);
  EXPECT_EQ(Text(top[0]), "Workspace");
  EXPECT_EQ(Text(top[1]), "KestrelScript");
  EXPECT_THAT(Children(""), ElementsAre("System Classes", "System Functions", "Enumerations", "Data Types"));
  EXPECT_THAT(Children("Data Types"),
              ElementsAre("any", "blob", "boolean", "char", "character", "date", "datetime", "dec", "decimal",
                          "double", "int", "integer", "long", "real", "string", "time", "uint", "ulong",
                          "unsignedint", "unsignedinteger", "unsignedlong"));
  EXPECT_THAT(Children("Enumerations/icon"),
              ElementsAre("information!", "stopsign!", "exclamation!", "question!", "none!"));
  EXPECT_EQ(Children("Enumerations").front(), "alignment");
}

TEST_F(ScriptBrowserTest, AClassShowsWhatAScriptMayUseOfIt) {
  ASSERT_EQ(Attach(), S_OK);
  EXPECT_THAT(Children("System Classes/window"), ElementsAre("Properties", "Events", "Functions"));
  // Sorted as a whole, so by type first; a property of the run time's own is not among them.
  EXPECT_THAT(
      Children("System Classes/window/Properties"),
      ElementsAre("boolean enabled", "boolean visible", "integer height", "integer width", "integer x",
                  "integer y", "menu menuid", "string menuname", "string title", "windowobject control[]"));
  EXPECT_THAT(Children("System Classes/window/Events"),
              ElementsAre("activate ( )", "close ( )", "closequery ( )  returns long", "open ( )",
                          "resize ( long sizetype, integer newwidth, integer newheight )"));
  EXPECT_THAT(Children("System Classes/window/Functions"),
              ElementsAre("hide ( )  returns integer", "move ( integer x, integer y )  returns integer",
                          "setredraw ( boolean redraw )  returns integer", "show ( )  returns integer"));
  EXPECT_THAT(
      Children("System Functions"),
      ElementsAre("beep ( integer count )", "len ( string text )  returns long",
                  "messagebox ( string title, string text )  returns integer",
                  "mid ( string text, long start, long length )  returns string",
                  "setgrid ( integer cells[1 to 8, 1 to 8], integer returns_count )  returns integer",
                  "today ( )  returns date", "upperbound ( any values[], integer dimension )  returns long"));
}

TEST_F(ScriptBrowserTest, AClassOfTheApplicationShowsThePropertiesThatScriptsMayRead) {
  const std::string library = MakeLibrary(
      "app.kwl",
      {{"app.sra", "global type app from application\r\nend type\r\n"},
       {"app.apl"},
       {"u_counter.sru",
        "global type u_counter from nonvisualobject\r\nprivatewrite integer ii_count\r\n"
        "public protectedwrite string is_name\r\nprivate integer ii_hidden\r\n"
        "protected boolean ib_flag\r\nprivate privatewrite long il_secret\r\nobsolete integer ii_old\r\n"
        "end type\r\n"},
       {"u_counter.udo"}});
  host::OpenApplication("app", {library});
  ASSERT_EQ(Attach(), S_OK);
  const std::vector<std::string> properties = Children("System Classes/u_counter/Properties");
  EXPECT_THAT(properties, testing::IsSupersetOf({"boolean ib_flag", "integer ii_count", "string is_name"}));
  EXPECT_THAT(properties, testing::Not(testing::Contains(testing::HasSubstr("ii_hidden"))));
  EXPECT_THAT(properties, testing::Not(testing::Contains(testing::HasSubstr("il_secret"))));
  EXPECT_THAT(properties, testing::Not(testing::Contains(testing::HasSubstr("ii_old"))));
}

TEST_F(ScriptBrowserTest, AFolderOpensAndClosesWithItsNode) {
  ASSERT_EQ(Attach(), S_OK);
  const HTREEITEM classes = Open("System Classes");
  const int closed = Image(classes);
  TreeView_Expand(tree_, classes, TVE_EXPAND);
  const int open = Image(classes);
  EXPECT_NE(open, closed);
  const std::size_t count = ChildrenOf(classes).size();
  // The tree tells its parent of a collapse that the user makes, not of one that a program asks for.
  TreeView_SelectItem(tree_, classes);
  SendMessageA(tree_, WM_KEYDOWN, VK_LEFT, 0);
  EXPECT_EQ(Image(classes), closed);
  SendMessageA(tree_, WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(Image(classes), open);
  EXPECT_EQ(ChildrenOf(classes).size(), count);  // Filled once.
}

TEST_F(ScriptBrowserTest, TheHostNeverMeetsTheBrowsersItems) {
  ASSERT_EQ(Attach(), S_OK);
  const HTREEITEM enumerations = Open("Enumerations");
  EXPECT_EQ(TreeView_GetRoot(tree_), hostItem_);
  EXPECT_EQ(TreeView_GetNextSibling(tree_, hostItem_), nullptr);

  TreeView_SelectItem(tree_, hostItem_);
  heard_.clear();
  TreeView_SelectItem(tree_, enumerations);
  EXPECT_EQ(TreeView_GetSelection(tree_), nullptr);
  ASSERT_FALSE(heard_.empty());
  for (const Heard& heard : heard_) EXPECT_EQ(heard.newItem, nullptr) << heard.code;
  heard_.clear();
  TreeView_SelectItem(tree_, Open("Data Types"));
  EXPECT_THAT(heard_, IsEmpty());

  // The right button does nothing in the whole tree, and neither does a context menu over the browser.
  RECT bounds{};
  TreeView_GetItemRect(tree_, hostItem_, &bounds, TRUE);
  PostMessageA(tree_, WM_RBUTTONUP, 0, MAKELPARAM(bounds.left + 2, bounds.top + 2));
  SendMessageA(tree_, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(bounds.left + 2, bounds.top + 2));
  PumpMessages();
  EXPECT_THAT(heard_, IsEmpty());
}

TEST_F(ScriptBrowserTest, AHostItemWhoseDataIsANumberIsLeftToTheHost) {
  TVINSERTSTRUCTA insert{.hParent = TVI_ROOT, .hInsertAfter = TVI_LAST};
  insert.item = {.mask = TVIF_TEXT | TVIF_PARAM, .pszText = const_cast<char*>("Numbered"), .lParam = 7};
  const HTREEITEM numbered = TreeView_InsertItem(tree_, &insert);
  ASSERT_EQ(Attach(), S_OK);
  EXPECT_EQ(TreeView_GetNextSibling(tree_, hostItem_), numbered);
  heard_.clear();
  TreeView_SelectItem(tree_, numbered);
  EXPECT_EQ(TreeView_GetSelection(tree_), numbered);
  EXPECT_THAT(heard_, testing::Contains(testing::Field(&Heard::newItem, numbered)));
  heard_.clear();
  TreeView_DeleteItem(tree_, numbered);
  EXPECT_THAT(heard_, testing::Contains(testing::Field(&Heard::code, static_cast<UINT>(TVN_DELETEITEMA))));
}

TEST_F(ScriptBrowserTest, ADragPastesACallWithItsArgumentsInComments) {
  ASSERT_EQ(Attach(), S_OK);
  const HWND frame = sys_GetEnvironment()->frameWindow;
  const WindowHandle script(CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, frame,
                                            nullptr, nullptr, nullptr));
  SetWindowPos(script.get(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  const std::vector<std::string> pasted = reference_->DragOnto(
      script.get(),
      {"System Functions/beep ( integer count )",
       "System Functions/setgrid ( integer cells[1 to 8, 1 to 8], integer returns_count )  "
       "returns integer",
       "System Classes/commandbutton/Events/clicked ( )",
       "System Classes/window/Properties/"
       "windowobject control[]",
       "Enumerations/icon/stopsign!", "Data Types/ulong", "Data Types", "System Classes/window"});
  EXPECT_THAT(pasted, ElementsAre("beep( /*integer count */)",
                                  "setgrid( /*integer cells[1 to 8, 1 to 8]*/, /*integer returns_count */)",
                                  "clicked( )", "control[]", "stopsign!", "ulong", "window"));
}

TEST_F(ScriptBrowserTest, ASecondBrowserOnTheSameWindowsIsRefused) {
  ASSERT_EQ(Attach(), S_OK);
  const HWND second =
      CreateWindowExA(0, WC_TREEVIEWA, "", WS_CHILD, 0, 0, 10, 10, host_.get(), nullptr, nullptr, nullptr);
  TreeView_SetImageList(second, images_, TVSIL_NORMAL);
  EXPECT_EQ(KL_KestrelScriptBrowser(services(), second), E_FAIL);
  EXPECT_EQ(KL_KestrelScriptBrowser(services(), tree_), E_FAIL);
  EXPECT_EQ(ChildrenOf(nullptr).size(), 2u);
  EXPECT_THAT(ReferenceTree(second).ChildrenOf(nullptr), IsEmpty());
  // Both windows still work: a message reaches the first browser once.
  EXPECT_THAT(Children("Enumerations/alignment"), ElementsAre("left!", "center!", "right!", "justify!"));
}

}  // namespace
