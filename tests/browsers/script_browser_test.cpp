#include "browsers/script_browser.h"

#include "api/drag.h"
#include "base/controls.h"
#include "base/counted_object.h"
#include "base/handles.h"
#include "base/host_string.h"
#include "base/module.h"
#include "base/services.h"
#include "base/text.h"
#include "platform/painter_site.h"
#include "platform/system_services.h"
#include "tests/support/environment_test.h"
#include "tests/support/frame.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr char kHostClass[] = "KwScriptTreeHost";

/// Takes what is dropped on it.
class ScriptTarget final : public CountedObject<IUB_DropTarget> {
 public:
  HRESULT WINAPI DragEnter(UINT, void*, DWORD, int, int, DWORD, DWORD* effect) override {
    return Accept(effect);
  }
  HRESULT WINAPI DragOver(UINT, void*, DWORD, int, int, DWORD, DWORD* effect) override {
    return Accept(effect);
  }
  HRESULT WINAPI DragLeave(UINT, void*, DWORD, int, int, DWORD, DWORD*) override { return S_OK; }
  HRESULT WINAPI Drop(UINT format, void* data, DWORD, int, int, DWORD, DWORD* effect) override {
    if (format == UB_HostDragFormat && data)
      pasted.emplace_back(UB_StringText(static_cast<UB_DragRecord*>(data)->paste));
    return Accept(effect);
  }

  std::vector<std::string> pasted;

 private:
  static HRESULT Accept(DWORD* effect) {
    *effect = DROPEFFECT_COPY;
    return S_OK;
  }
};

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
    treeProc_ = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(tree_, GWLP_WNDPROC));
  }

  ~ScriptBrowserTest() override {
    host_.reset();
    UnregisterClassA(kHostClass, ModuleInstance());
    ImageList_Destroy(images_);
  }

  HRESULT Attach() { return KL_KestrelScriptBrowser(services(), tree_); }

  /// What the tree holds, asked of the tree itself and so past the browser.
  HTREEITEM Next(HTREEITEM item, UINT relation) const {
    return reinterpret_cast<HTREEITEM>(
        CallWindowProcA(treeProc_, tree_, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
  }

  std::string Text(HTREEITEM item) const {
    char text[400] = "";
    TVITEMA data{.mask = TVIF_TEXT, .hItem = item, .pszText = text, .cchTextMax = sizeof text};
    CallWindowProcA(treeProc_, tree_, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&data));
    return text;
  }

  std::vector<HTREEITEM> ChildrenOf(HTREEITEM parent) const {
    std::vector<HTREEITEM> children;
    for (HTREEITEM child = Next(parent, parent ? TVGN_CHILD : TVGN_ROOT); child;
         child = Next(child, TVGN_NEXT))
      children.push_back(child);
    return children;
  }

  /// The item of a path of texts below the browser's root, expanded as a user expands it.
  HTREEITEM Open(const std::string& path) const {
    HTREEITEM item = ChildrenOf(nullptr).back();
    for (const std::string_view text : Split(path, '/', EmptyFields::Skip)) {
      TreeView_Expand(tree_, item, TVE_EXPAND);
      const auto children = ChildrenOf(item);
      const auto found = std::ranges::find_if(children, [&](HTREEITEM child) { return Text(child) == text; });
      if (found == children.end()) return nullptr;
      item = *found;
    }
    return item;
  }

  std::vector<std::string> Children(const std::string& path) const {
    const HTREEITEM item = Open(path);
    TreeView_Expand(tree_, item, TVE_EXPAND);
    std::vector<std::string> texts;
    for (const HTREEITEM child : ChildrenOf(item)) texts.push_back(Text(child));
    return texts;
  }

  int Image(HTREEITEM item) const {
    TVITEMA data{.mask = TVIF_IMAGE, .hItem = item};
    CallWindowProcA(treeProc_, tree_, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&data));
    return data.iImage;
  }

  void Notify(NMHDR& header, UINT code) const {
    header = {tree_, 0, code};
    SendPointer(host_.get(), WM_NOTIFY, 0, &header);
  }

  std::vector<std::string> DragOnto(HWND window, const std::vector<std::string>& paths) const {
    const auto site = GetService<IUB_PainterSite>(services());
    const auto target = Make<ScriptTarget>();
    site->RegisterViewWindow(window, target.get());
    RECT bounds{};
    GetWindowRect(window, &bounds);
    for (const std::string& path : paths) {
      NMTREEVIEWA drag{.itemNew = {.mask = TVIF_PARAM, .hItem = Open(path)}};
      CallWindowProcA(treeProc_, tree_, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&drag.itemNew));
      QueueDrop({bounds.left + 5, bounds.top + 5});
      Notify(drag.hdr, TVN_BEGINDRAGA);
      PumpMessages();
    }
    site->RevokeViewWindow(window);
    return target->pasted;
  }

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
  WNDPROC treeProc_ = nullptr;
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

TEST_F(ScriptBrowserTest, ADragPastesACallWithItsArgumentsInComments) {
  ASSERT_EQ(Attach(), S_OK);
  const HWND frame = sys_GetEnvironment()->frameWindow;
  const WindowHandle script(CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, frame,
                                            nullptr, nullptr, nullptr));
  SetWindowPos(script.get(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  const std::vector<std::string> pasted =
      DragOnto(script.get(),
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
  EXPECT_EQ(CallWindowProcA(treeProc_, second, TVM_GETCOUNT, 0, 0), 0);
  // Both windows still work: a message reaches the first browser once.
  EXPECT_THAT(Children("Enumerations/alignment"), ElementsAre("left!", "center!", "right!", "justify!"));
}

}  // namespace
