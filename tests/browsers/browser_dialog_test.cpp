#include "browsers/browser_dialog.h"

#include <windowsx.h>

#include <cstring>

#include "base/counted_object.h"
#include "base/host_string.h"
#include "base/services.h"
#include "browsers/browse_pages.h"
#include "browsers/object_lists.h"
#include "browsers/regenerate.h"
#include "host/viduv90/controls.h"
#include "host/vizi90/controls.h"
#include "host/vizi90/runtime.h"
#include "platform/painter_windows.h"
#include "resources/browsers/browser_ids.h"
#include "tests/browsers/browser_fixture.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/popup_menu.h"
#include "tests/support/screenshot.h"
#include "tests/support/source_control.h"
#include "tests/support/waiting.h"

namespace {

using testing::ElementsAre;

/// A notifier that holds a sink only from Advise to Unadvise, not while it calls the sink.
class BareNotifier final : public CountedObject<IUB_NotifyService> {
 public:
  HRESULT WINAPI Advise(IUB_BrowserEvents* sink) override {
    sink->AddRef();
    sinks_.push_back(sink);
    return S_OK;
  }
  HRESULT WINAPI Unadvise(IUB_BrowserEvents* sink) override {
    const auto found = std::ranges::find(sinks_, sink);
    if (found == sinks_.end()) return E_FAIL;
    sinks_.erase(found);
    sink->Release();
    return S_OK;
  }
  HRESULT WINAPI Fire(IUB_BrowserEvents*, Event code, void* a, void* b) override {
    for (IUB_BrowserEvents* sink : std::vector(sinks_)) sink->OnNotify(code, a, b);
    return S_OK;
  }
  std::size_t size() const { return sinks_.size(); }

 private:
  std::vector<IUB_BrowserEvents*> sinks_;
};

enum Tab {
  kApplicationTab = 0,
  kRecordpaneTab = 1,
  kWindowTab = 2,
  kMenuTab = 3,
  kSystemTab = 7,
  kDataTypeTab = 10,
  kOleTab = 11,
  kUsesTab = 12
};

/// The browser of the environment, opened as its Tools menu does, and worked as a user would.
class BrowserDialogTest : public EnvironmentTest {
 protected:
  ~BrowserDialogTest() override {
    if (IsWindow(environment().classBrowser)) SendMessageA(environment().classBrowser, WM_CLOSE, 0, 0);
  }

  HWND Open(const TypeId* shown = nullptr) {
    EXPECT_TRUE(MODULE_EXPORT(KL_Browser)(&environment(), shown));
    dialog_ = environment().classBrowser;
    return dialog_;
  }

  HWND Control(int id) const { return GetDlgItem(dialog_, id); }
  HWND Tabs() const { return Control(IDC_BROWSER_TABS); }
  HWND MultiTree() const { return FindWindowExA(dialog_, nullptr, kMultiTreeClass, nullptr); }
  HWND Left() const { return reinterpret_cast<HWND>(SendMessageA(MultiTree(), MTM_GETPANE, 1, 0)); }
  HWND Right() const { return reinterpret_cast<HWND>(SendMessageA(MultiTree(), MTM_GETPANE, 2, 0)); }

  /// As a click on the tab.
  void SelectTab(int index) const {
    TabCtrl_SetCurSel(Tabs(), index);
    NMHDR header{Tabs(), IDC_BROWSER_TABS, static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageA(dialog_, WM_NOTIFY, IDC_BROWSER_TABS, reinterpret_cast<LPARAM>(&header));
  }

  /// As the user chooses it from the pane's menu.
  static void Choose(HWND pane, UINT command) { SendMessageA(pane, WM_COMMAND, command, 0); }
  static bool IsChecked(HWND pane, UINT command) {
    return SendMessageA(pane, PNM_GETMENUSTATE, command, MF_CHECKED) != 0;
  }
  static bool IsGrayed(HWND pane, UINT command) {
    return SendMessageA(pane, PNM_GETMENUSTATE, command, MF_GRAYED) != 0;
  }

  /// As a mouse press on the item.
  static void Click(HWND pane, HTREEITEM item) {
    KL_SetBrowserLeftFocus(pane);
    SetFocus(pane);
    TreeView_SelectItem(pane, item);
  }
  static void PressKey(HWND pane, UINT key) {
    SendMessageA(pane, WM_KEYDOWN, key, 0);
    SendMessageA(pane, WM_KEYUP, key, 0);
  }

  TypeId TypeOf(IUB_Environment& target, const char* object, const char* name, std::uint16_t kind) const {
    return vm_ClassGetDescriptor(target.runtime, vm_ClassFind(target.runtime, nullptr, object, kind), name);
  }

  IUB_Environment& app_ =
      OpenTarget({MakeLibrary("first.kwl", FirstLibrary()), MakeLibrary("second.kwl", SecondLibrary())});
  HWND dialog_ = nullptr;
};

TEST_F(BrowserDialogTest, OpensOnceForTheEnvironmentAndKeepsItsPlaceAndOptions) {
  const HWND dialog = Open();
  ASSERT_TRUE(IsWindow(dialog));
  char caption[32] = {};
  GetWindowTextA(dialog, caption, sizeof caption);
  EXPECT_STREQ(caption, "Browser");
  EXPECT_EQ(TabCtrl_GetItemCount(Tabs()), static_cast<int>(BrowseTabs().size()));
  EXPECT_TRUE(IsWindowVisible(Control(IDC_BROWSER_TARGET)));
  EXPECT_THAT(Outline(Left()), ElementsAre("app"));
  EXPECT_TRUE(IsWindowEnabled(MultiTree()));
  MoveWindow(dialog, 40, 50, 520, 420, TRUE);
  UpdateWindow(dialog);
  EXPECT_TRUE(IsWindowVisible(Left()));
  EXPECT_TRUE(IsWindowVisible(Right()));
  SaveScreenshot(dialog, "class browser");

  // A second call raises the same window.
  EXPECT_EQ(Open(), dialog);
  MINMAXINFO limits{};
  SendMessageA(dialog, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  EXPECT_EQ(limits.ptMinTrackSize.x, 200);
  EXPECT_EQ(limits.ptMinTrackSize.y, 200);

  MoveWindow(dialog, 40, 50, 420, 380, TRUE);
  UpdateWindow(dialog);
  const bool showedInherited = IsChecked(Right(), ID_BROWSER_SHOW_INHERITED);
  Choose(Right(), ID_BROWSER_SHOW_INHERITED);
  SendMessageA(dialog, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_EQ(environment().classBrowser, nullptr);

  const HWND again = Open();
  EXPECT_NE(again, nullptr);
  RECT place{};
  GetWindowRect(again, &place);
  EXPECT_EQ(place.left, 40);
  EXPECT_EQ(place.top, 50);
  EXPECT_EQ(place.right - place.left, 420);
  EXPECT_EQ(IsChecked(Right(), ID_BROWSER_SHOW_INHERITED), !showedInherited);
}

TEST_F(BrowserDialogTest, ItsEndLeavesTheWorkspaceHearingNothingOfIt) {
  const auto container = Fetch(GetService<IUB_Workspace>(services()), &IUB_Workspace::GetContainer);
  const auto notifier = Make<BareNotifier>();
  container->RegisterService(IidOf<IUB_NotifyService>(), notifier.get());
  Open();
  EXPECT_EQ(notifier->size(), 1u);
  SendMessageA(dialog_, WM_CLOSE, 0, 0);
  EXPECT_EQ(notifier->size(), 0u);
  container->RevokeService(IidOf<IUB_NotifyService>());
}

TEST_F(BrowserDialogTest, EveryTabListsItsObjectsAndOffersItsCommands) {
  MoveWindow(Open(), 40, 50, 560, 440, TRUE);
  struct Case {
    int tab;
    std::vector<std::string> objects;
    bool hasRightPane;
    bool hasHierarchy;
  };
  const Case cases[] = {
      {kWindowTab, {"w_Zeta +", "w_alpha +", "w_base +", "w_dialog +"}, true, true},
      {kMenuTab, {"m_base +", "m_orders +"}, true, true},
      {5, {"f_calc +"}, true, false},
      {9, {"s_point"}, true, false},
      {kDataTypeTab, {}, false, false},
      {kApplicationTab, {"app"}, true, false},
  };
  for (const Case& row : cases) {
    SelectTab(row.tab);
    if (!row.objects.empty()) {
      EXPECT_EQ(Outline(Left()), row.objects) << row.tab;
    }
    UpdateWindow(dialog_);
    EXPECT_TRUE(IsWindowVisible(Left())) << row.tab;
    EXPECT_EQ(IsWindowVisible(Right()) != 0, row.hasRightPane) << row.tab;
    EXPECT_EQ(!IsGrayed(Left(), ID_BROWSER_SHOW_HIERARCHY), row.hasHierarchy) << row.tab;
    // The first object is selected, and its categories offer their members.
    if (row.hasRightPane) {
      EXPECT_TRUE(Outline(Right()).front().ends_with(" +")) << row.tab;
    }
  }

  // The hierarchy stays chosen on the Window tab while another tab shows its list flat.
  SelectTab(kWindowTab);
  Choose(Left(), ID_BROWSER_SHOW_HIERARCHY);
  EXPECT_THAT(Outline(Left()), ElementsAre("w_Zeta", "w_alpha", "w_base +", "  w_dialog"));
  SaveScreenshot(dialog_, "class browser hierarchy");
  SelectTab(kApplicationTab);
  EXPECT_THAT(Outline(Left()), ElementsAre("app"));
  SelectTab(kWindowTab);
  EXPECT_THAT(Outline(Left()), ElementsAre("w_Zeta", "w_alpha", "w_base +", "  w_dialog"));
  // Expanding in the hierarchy view adds nothing; in the flat view it lists the controls.
  TreeView_Expand(Left(), BrowseFindItemByText(Left(), "w_dialog"), TVE_EXPAND);
  EXPECT_EQ(Outline(Left()).size(), 4u);
  Choose(Left(), ID_BROWSER_SHOW_HIERARCHY);
  TreeView_Expand(Left(), BrowseFindItemByText(Left(), "w_dialog"), TVE_EXPAND);
  EXPECT_THAT(Outline(Left()),
              ElementsAre("w_Zeta +", "w_alpha +", "w_base +", "w_dialog +", "  cb_ok", "  tab_1 +"));
  SaveScreenshot(dialog_, "class browser window tab");
  SelectTab(kDataTypeTab);
  SaveScreenshot(dialog_, "class browser data types");
}

TEST_F(BrowserDialogTest, ExpandAllOpensTheSelectedSubtreeOnly) {
  Open();
  SelectTab(kWindowTab);
  Click(Left(), BrowseFindItemByText(Left(), "w_dialog"));
  Choose(Left(), ID_BROWSER_EXPAND_ALL);
  EXPECT_THAT(Outline(Left()), ElementsAre("w_Zeta +", "w_alpha +", "w_base +", "w_dialog +", "  cb_ok",
                                           "  tab_1 +", "    tp_a"));
  TreeView_SelectItem(Left(), nullptr);
  Choose(Left(), ID_BROWSER_EXPAND_ALL);
  EXPECT_EQ(Outline(Left()).front(), "w_Zeta +");
  EXPECT_EQ(Outline(Left())[1], "  < Empty List >");
}

TEST_F(BrowserDialogTest, TheTabKeyMovesBetweenThePanesAndTheMembersFollowTheKeyboard) {
  Open();
  SelectTab(kMenuTab);
  Click(Right(), TreeView_GetRoot(Right()));
  PressKey(Right(), VK_TAB);
  EXPECT_EQ(GetFocus(), Left());
  // Moving in the left pane with the keys lists the categories of the new object: what the right pane
  // showed for the last one goes.
  const auto stale = [&] { return BrowseInsertItem(Right(), TVI_ROOT, 10, "of the last object", 0, false); };
  stale();
  TreeView_SelectItem(Left(), BrowseFindItemByText(Left(), "m_orders"));
  EXPECT_EQ(BrowseFindItemByText(Right(), "of the last object"), nullptr);
  PressKey(Left(), VK_TAB);
  EXPECT_EQ(GetFocus(), Right());
  stale();
  TreeView_SelectItem(Left(), BrowseFindItemByText(Left(), "m_base"));
  EXPECT_NE(BrowseFindItemByText(Right(), "of the last object"), nullptr);
}

TEST_F(BrowserDialogTest, ACategoryListsTheMembersOfTheObjectWhenItOpens) {
  MoveWindow(Open(), 40, 50, 600, 460, TRUE);
  SelectTab(kWindowTab);
  Click(Left(), BrowseFindItemByText(Left(), "w_dialog"));
  SendMessageA(Right(), PNM_CHECKMENUITEM, ID_BROWSER_SHOW_INHERITED, MF_CHECKED);
  // The category that opens is filled, whichever is selected.
  TreeView_SelectItem(Right(), BrowseFindItemByText(Right(), "Properties"));
  const HTREEITEM functions = BrowseFindItemByText(Right(), "Functions");
  TreeView_Expand(Right(), functions, TVE_EXPAND);
  EXPECT_EQ(BrowseGetItemText(Right(), TreeView_GetChild(Right(), functions)), "hide ( )  returns integer");
  EXPECT_EQ(TreeView_GetChild(Right(), BrowseFindItemByText(Right(), "Properties")), nullptr);

  // The legend tells what the icon of the member means.
  Click(Right(), TreeView_GetChild(Right(), functions));
  char legend[200] = {};
  GetDlgItemTextA(dialog_, IDC_BROWSER_LEGEND, legend, sizeof legend);
  EXPECT_STREQ(legend, "Inherited, Public");
  // A right click on a function offers its properties, one on a category does not.
  const auto menuAt = [&](HTREEITEM item, HWND pane = nullptr) {
    if (!pane) pane = Right();
    RECT bounds{};
    TreeView_GetItemRect(pane, item, &bounds, TRUE);
    std::vector<std::string> labels;
    ExpectMenu([&](PopupMenu& menu) { labels = menu.Labels(); });
    // The tree follows the press until the button comes up.
    const LPARAM point = MAKELPARAM(bounds.left + 4, bounds.top + 4);
    PostMessageA(pane, WM_RBUTTONUP, 0, point);
    SendMessageA(pane, WM_RBUTTONDOWN, MK_RBUTTON, point);
    return labels;
  };
  EXPECT_EQ(menuAt(functions).back(), "Help");
  EXPECT_EQ(menuAt(TreeView_GetChild(Right(), functions)).back(), "P&roperties...");
  EXPECT_EQ(menuAt(functions).back(), "Help");
  TreeView_SelectItem(Right(), TreeView_GetChild(Right(), functions));
  ExpectDialog([](DialogDriver& sheet) { sheet.Screenshot(); });
  Choose(Right(), ID_BROWSER_MEMBER_PROPERTIES);

  // The open category opens again for the next object, and the legend tells of what is selected now.
  Click(Left(), BrowseFindItemByText(Left(), "w_base"));
  EXPECT_NE(TreeView_GetChild(Right(), BrowseFindItemByText(Right(), "Functions")), nullptr);
  GetDlgItemTextA(dialog_, IDC_BROWSER_LEGEND, legend, sizeof legend);
  EXPECT_STREQ(legend, "Icon Legend - describes selected Property, Function, Event or Variable.");
  SaveScreenshot(dialog_, "class browser members");

  // The document of the tab shows what the panes show.
  ExpectDialog([](DialogDriver& document) {
    EXPECT_EQ(document.Title(), "Document...");
    document.Screenshot();
    // Esc closes it, as its Close button does.
    PostMessageA(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 1);
  });
  Choose(Left(), ID_BROWSER_DOCUMENT);

  // The items of the "Uses" tab hold no members, and the members that the hidden right pane still holds
  // belong to another tab.
  const HTREEITEM member = TreeView_GetChild(Right(), BrowseFindItemByText(Right(), "Functions"));
  ASSERT_NE(member, nullptr);
  SelectTab(kUsesTab);
  EXPECT_EQ(menuAt(TreeView_GetRoot(Left()), Left()).back(), "Help");
  EXPECT_EQ(menuAt(member).back(), "Help");
}

std::string ClipboardText() {
  std::string text;
  if (!OpenClipboard(nullptr)) return text;
  if (const HANDLE data = GetClipboardData(CF_TEXT)) {
    text = static_cast<const char*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

void SetClipboardText(const std::string& text) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  std::memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
  GlobalUnlock(memory);
  SetClipboardData(CF_TEXT, memory);
  CloseClipboard();
}

/// The script editor of the environment: it takes a paste while it is there.
LRESULT CALLBACK ScriptEditorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kCanPasteMessage) return 1;
  if (message == kPasteMessage) SetWindowTextA(window, ClipboardText().c_str());
  return DefWindowProcA(window, message, wParam, lParam);
}

/// The environment's script editor while it lasts: it takes every paste, and its text is what it was given.
class ScriptEditor {
 public:
  explicit ScriptEditor(IUB_Environment& environment) : environment_(environment) {
    RegisterClassA(&kClass);
    window_ = WindowHandle(CreateWindowExA(0, kClass.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr,
                                           nullptr, kClass.hInstance, nullptr));
    environment_.pasteTarget = window_.get();
  }
  ~ScriptEditor() {
    environment_.pasteTarget = nullptr;
    window_.reset();
    UnregisterClassA(kClass.lpszClassName, kClass.hInstance);
  }

  HWND window() const { return window_.get(); }
  std::string pasted() const {
    char text[64] = {};
    GetWindowTextA(window_.get(), text, sizeof text);
    return text;
  }

 private:
  static inline const WNDCLASSA kClass{.lpfnWndProc = ScriptEditorProc,
                                       .hInstance = GetModuleHandleA(nullptr),
                                       .lpszClassName = "KwScriptEditorStandIn"};
  IUB_Environment& environment_;
  WindowHandle window_;
};

TEST_F(BrowserDialogTest, CopyGivesTheScriptTextOfTheMemberFromTheShownObject) {
  const TypeId shown = TypeOf(app_, "w_dialog", "w_dialog", kObjectKindWindow);
  Open(&shown);
  SendMessageA(Right(), PNM_CHECKMENUITEM, ID_BROWSER_SHOW_INHERITED, MF_CHECKED);
  const auto copyOf = [&](const char* object, const char* category, const char* member) {
    Click(Left(), BrowseFindItemByText(Left(), object));
    for (const char* open : {"Properties", "Functions", "Structures"})
      TreeView_Expand(Right(), BrowseFindItemByText(Right(), open), TVE_EXPAND);
    const HTREEITEM under = BrowseFindItemByText(Right(), category);
    HTREEITEM item = TreeView_GetChild(Right(), under);
    while (item && BrowseGetItemText(Right(), item) != member) item = TreeView_GetNextSibling(Right(), item);
    EXPECT_NE(item, nullptr) << member;
    Click(Right(), item);
    SetClipboardText("before");
    Choose(Right(), ID_BROWSER_COPY);
    return ClipboardText();
  };
  struct Case {
    const char* object;
    const char* category;
    const char* member;
    std::string text;
  };
  const Case cases[] = {
      {"w_dialog", "Properties", "boolean visible", "this.visible"},
      {"w_dialog", "Functions", "hide ( )  returns integer", "this.hide ( )"},
      {"cb_ok", "Properties", "boolean visible", "cb_ok.visible"},
      {"w_base", "Properties", "integer x", "w_base.x"},
      {"w_base", "Structures", "< Empty List >", "before"},
  };
  for (const Case& row : cases)
    EXPECT_EQ(copyOf(row.object, row.category, row.member), row.text) << row.member;

  // From the left pane, the name of the object.
  Click(Left(), BrowseFindItemByText(Left(), "w_dialog"));
  Choose(Left(), ID_BROWSER_COPY);
  EXPECT_EQ(ClipboardText(), "w_dialog");
}

TEST_F(BrowserDialogTest, PasteReachesTheScriptEditorOnlyWithATextToPaste) {
  const ScriptEditor editor(app_);
  Open();
  SelectTab(kMenuTab);
  Click(Left(), BrowseFindItemByText(Left(), "m_base"));
  EXPECT_FALSE(IsGrayed(Left(), ID_BROWSER_PASTE));
  // What the clipboard held before goes, in every format.
  const UINT stale = RegisterClipboardFormatA("KwStaleFormat");
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardData(stale, GlobalAlloc(GMEM_MOVEABLE, 4));
  CloseClipboard();
  Choose(Left(), ID_BROWSER_PASTE);
  EXPECT_FALSE(IsClipboardFormatAvailable(stale));
  EXPECT_EQ(editor.pasted(), "m_base");

  // A category has no script text, so nothing is pasted and the clipboard stays.
  SetWindowTextA(editor.window(), "");
  SetClipboardText("before");
  Click(Right(), TreeView_GetRoot(Right()));
  Choose(Right(), ID_BROWSER_PASTE);
  EXPECT_EQ(editor.pasted(), "");
  EXPECT_EQ(ClipboardText(), "before");
  SendMessageA(dialog_, WM_CLOSE, 0, 0);
}

/// Chooses "&Edit" on the left pane's object, and gives what the frame was asked to open: "NAME PAINTER".
std::vector<std::string> Edit(HWND left, const char* selected) {
  const std::size_t before = FrameMessages(kMessageOpenObject).size();
  KL_SetBrowserLeftFocus(left);
  SetFocus(left);
  TreeView_SelectItem(left, BrowseFindItemByText(left, selected));
  SendMessageA(left, WM_COMMAND, ID_BROWSER_EDIT, 0);
  const std::vector<FrameMessage> sent = FrameMessages(kMessageOpenObject);
  // The frame hands each request to the painter of the code that came with it.
  const std::vector<host::OpenPainterCall> calls = host::TakeOpenPainterCalls();
  EXPECT_EQ(sent.size() - before, calls.size());
  std::vector<std::string> opened;
  for (std::size_t i = 0; i < calls.size() && before + i < sent.size(); ++i) {
    EXPECT_EQ(sent[before + i].wParam, calls[i].painter);
    EXPECT_EQ(calls[i].request.mode, OpenMode::Edit);
    opened.push_back(std::string(calls[i].request.entryName) + " " + std::to_string(sent[before + i].wParam));
  }
  return opened;
}

TEST_F(BrowserDialogTest, EditAsksTheFrameToOpenTheObjectThatTheLeftPaneShows) {
  Open();
  SelectTab(kWindowTab);
  TreeView_Expand(Left(), BrowseFindItemByText(Left(), "w_dialog"), TVE_EXPAND);
  // A control opens the window that holds it; in the hierarchy view an object opens itself.
  EXPECT_THAT(Edit(Left(), "cb_ok"), ElementsAre("w_dialog 1002"));
  Choose(Left(), ID_BROWSER_SHOW_HIERARCHY);
  EXPECT_THAT(Edit(Left(), "w_dialog"), ElementsAre("w_dialog 1002"));
  SelectTab(kMenuTab);
  EXPECT_THAT(Edit(Left(), "m_orders"), ElementsAre("m_orders 1004"));
  // The data types have no painter.
  SelectTab(kDataTypeTab);
  EXPECT_THAT(Edit(Left(), "string"), testing::IsEmpty());
}

TEST_F(BrowserDialogTest, EditAsksBeforeOpeningAnObjectThatAnotherUserHasCheckedOut) {
  SourceControlRig scc;
  scc.Colleague("bob").Add("w_dialog.srw");
  scc.Colleague("bob").CheckOut("w_dialog.srw");
  const auto sourceControl = scc.Connect(MakeWorkspace("scc.kww", {TestPath("app.kwt")}));
  Open();
  SelectTab(kWindowTab);
  const std::string question =
      "'w_dialog' is checked out by another user and cannot be overwritten. Open it anyway?";
  ExpectMessage(question, IDNO);
  EXPECT_THAT(Edit(Left(), "w_dialog"), testing::IsEmpty());
  ExpectMessage(question, IDYES);
  EXPECT_THAT(Edit(Left(), "w_dialog"), ElementsAre("w_dialog 1002"));
  // An object that is not under source control opens without a question.
  EXPECT_THAT(Edit(Left(), "w_base"), ElementsAre("w_base 1002"));
  SendMessageA(dialog_, WM_CLOSE, 0, 0);
}

std::vector<std::string> RegeneratedTexts() {
  std::vector<std::string> texts;
  for (const std::string& text : host::StatusTexts())
    if (text.starts_with("Regenerating ")) texts.push_back(text);
  return texts;
}

TEST_F(BrowserDialogTest, RegenerateCompilesAnObjectAndThoseThatInheritFromItButNoneOpenInAPainter) {
  const std::string first = TestPath("first.kwl");
  app_.runtime->OpenInPainter(first, "w_dialog.win");
  Open();
  SelectTab(kWindowTab);
  Choose(Left(), ID_BROWSER_SHOW_HIERARCHY);
  // As the user chooses it from the menu of a right click on the object.
  const HTREEITEM base = BrowseFindItemByText(Left(), "w_base");
  Click(Left(), base);
  RECT bounds{};
  TreeView_GetItemRect(Left(), base, &bounds, TRUE);
  std::vector<std::string> labels;
  ExpectMenu([&](PopupMenu& menu) {
    labels = menu.Labels();
    menu.Choose("Regenerate");
  });
  const LPARAM point = MAKELPARAM(bounds.left + 4, bounds.top + 4);
  PostMessageA(Left(), WM_RBUTTONUP, 0, point);
  SendMessageA(Left(), WM_RBUTTONDOWN, MK_RBUTTON, point);
  PumpMessages();
  EXPECT_THAT(labels, testing::Contains("Regenerate"));

  // The ancestor comes first; its descendant, open in a painter, is listed at the end and left as it was.
  const std::string library = ToLower(first);
  EXPECT_THAT(RegeneratedTexts(), ElementsAre("Regenerating " + library + "(w_base) . . .",
                                              "Regenerating " + library + "(w_dialog) . . ."));
  EXPECT_NE(EntryText(first, "w_base.win"), std::optional<std::string>(""));
  EXPECT_EQ(EntryText(first, "w_dialog.win"), std::optional<std::string>(""));
  EXPECT_THAT(OutputLines("Errors"), ElementsAre(testing::AllOf(testing::HasSubstr("w_dialog"),
                                                                testing::HasSubstr("open in a painter"))));
  EXPECT_EQ(vm_RtSetMode(app_.runtime, RuntimeMode::Design), RuntimeMode::Design);

  // The System page regenerates nothing.
  SelectTab(kSystemTab);
  EXPECT_TRUE(IsGrayed(Left(), ID_BROWSER_REGENERATE));
  const std::vector<std::string> before = host::StatusTexts();
  Click(Left(), TreeView_GetRoot(Left()));
  Choose(Left(), ID_BROWSER_REGENERATE);
  EXPECT_EQ(host::StatusTexts(), before);
}

TEST_F(BrowserDialogTest, RegenerateOfAMenuWhoseAncestorLostItemsRepairsItOnlyWithOk) {
  const std::string first = TestPath("first.kwl");
  const std::string kept = Object("m_orders", "m_base");
  const std::string orphaned = kept + "type m_gone from m_base`m_gone within m_orders\r\nend type\r\n";
  Open();
  SelectTab(kMenuTab);
  Choose(Left(), ID_BROWSER_SHOW_HIERARCHY);
  for (const int answer : {IDCANCEL, IDOK}) {
    PutEntries(first, {{"m_orders.srm", orphaned}, {"m_orders.men", ""}});
    Click(Left(), BrowseFindItemByText(Left(), "m_base"));
    AnswerEveryMessage(answer);
    Choose(Left(), ID_BROWSER_REGENERATE);
    AnswerEveryMessage(IDOK);
    const std::vector<ShownMessage> shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1u) << answer;
    EXPECT_EQ(shown.front().caption, "Warning");
    EXPECT_THAT(shown.front().text, testing::HasSubstr("backup copy of  m_orders and its scripts"));
    const bool repaired = answer == IDOK;
    EXPECT_EQ(EntryText(first, "m_orders.srm"), repaired ? kept : orphaned) << answer;
    EXPECT_EQ(EntryText(first, "m_orders.men") != std::optional<std::string>(""), repaired) << answer;
  }
}

TEST_F(BrowserDialogTest, ARecordpaneThatFailsToRegenerateAsksWhetherToGoOn) {
  const std::string first = TestPath("first.kwl");
  PutEntries(first, {{"r_bad.srd", "select ( from lines"}, {"r_bad.rpo", "old"}});
  Open();
  SelectTab(kRecordpaneTab);
  Click(Left(), BrowseFindItemByText(Left(), "r_bad"));
  AnswerEveryMessage(IDNO);
  Choose(Left(), ID_BROWSER_REGENERATE);
  AnswerEveryMessage(IDOK);

  const std::vector<ShownMessage> shown = TakeMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown.front().text, "Regenerate of library entry failed. Continue?");
  EXPECT_EQ(EntryText(first, "r_bad.rpo"), std::optional<std::string>("old"));
  // The run time left its compile mode with the "No".
  EXPECT_EQ(vm_RtSetMode(app_.runtime, RuntimeMode::Design), RuntimeMode::Design);

  // "No" leaves the entries after the failed one as they are; "Yes" goes on with them.
  for (const int answer : {IDNO, IDYES}) {
    PutEntries(first, {{"r_good.srd", "select a from lines"}, {"r_good.rpo", "old"}});
    std::vector<UtilEntryPtr> entries;
    for (const char* name : {"r_bad.rpo", "r_good.rpo"})
      entries.push_back(MakeUtilEntry(app_, EntryKind::BrowserObject, name, first));
    AnswerEveryMessage(answer);
    BrowseRegenerateEntries(app_, entries, dialog_);
    AnswerEveryMessage(IDOK);
    EXPECT_EQ(TakeMessages().size(), 1u) << answer;
    EXPECT_EQ(EntryText(first, "r_good.rpo") == std::optional<std::string>("old"), answer == IDNO) << answer;
  }
}

TEST_F(BrowserDialogTest, RegenerateShowsACompileThatFailedAndTakesOnlyClassesOfTheApplication) {
  const std::string first = TestPath("first.kwl");
  // cb_ok is a control of w_dialog, and also names a compiled entry without a source: no class at all.
  PutEntries(
      first,
      {{"w_orphan.srw", Object("w_orphan", "w_missing")}, {"w_orphan.win", "old"}, {"cb_ok.win", "old"}});
  Open();
  SelectTab(kWindowTab);
  Click(Left(), BrowseFindItemByText(Left(), "w_orphan"));
  Choose(Left(), ID_BROWSER_REGENERATE);
  EXPECT_THAT(OutputLines("Errors"), testing::Contains(testing::HasSubstr("Unknown ancestor: w_missing")));
  EXPECT_EQ(EntryText(first, "w_orphan.win"), std::optional<std::string>("old"));

  TreeView_Expand(Left(), BrowseFindItemByText(Left(), "w_dialog"), TVE_EXPAND);
  ASSERT_NE(BrowseFindItemByText(Left(), "cb_ok"), nullptr);
  Click(Left(), BrowseFindItemByText(Left(), "w_dialog"));
  Choose(Left(), ID_BROWSER_REGENERATE);
  EXPECT_THAT(RegeneratedTexts(), testing::Contains("Regenerating " + ToLower(first) + "(w_dialog) . . ."));
  EXPECT_THAT(RegeneratedTexts(), testing::Not(testing::Contains(testing::HasSubstr("(cb_ok)"))));
  EXPECT_THAT(OutputLines("Errors"), testing::Not(testing::Contains(testing::HasSubstr("cb_ok"))));
  EXPECT_EQ(EntryText(first, "cb_ok.win"), std::optional<std::string>("old"));
}

TEST_F(BrowserDialogTest, TheUsesTabShowsTheApplicationAndWhatItsObjectsUse) {
  MoveWindow(Open(), 40, 50, 560, 440, TRUE);
  SelectTab(kUsesTab);
  UpdateWindow(dialog_);
  EXPECT_FALSE(IsWindowVisible(Right()));
  EXPECT_TRUE(IsGrayed(Left(), ID_BROWSER_SHOW_HIERARCHY));
  EXPECT_FALSE(IsGrayed(Left(), ID_BROWSER_EDIT));
  const HTREEITEM root = TreeView_GetRoot(Left());
  EXPECT_THAT(BrowseGetItemText(Left(), root), testing::StartsWith("app"));
  TreeView_Expand(Left(), root, TVE_EXPAND);
  SaveScreenshot(dialog_, "class browser uses");
  // Copy gives the object's name; there are no members to copy.
  Click(Left(), root);
  SetClipboardText("before");
  Choose(Left(), ID_BROWSER_COPY);
  EXPECT_THAT(ClipboardText(), testing::StartsWith("app"));
  // Back on a tab of objects, the pane lists them with their pictures again.
  SelectTab(kWindowTab);
  EXPECT_EQ(Outline(Left()).front(), "w_Zeta +");
  EXPECT_EQ(BrowseGetItemImage(Left(), TreeView_GetRoot(Left())), 3);
}

TEST_F(BrowserDialogTest, TheOleTabShowsTheRunTimesViewAndLetsItGoWhenLeft) {
  const auto leave = [&] {
    NMHDR header{Tabs(), IDC_BROWSER_TABS, static_cast<UINT>(TCN_SELCHANGING)};
    SendMessageA(dialog_, WM_NOTIFY, IDC_BROWSER_TABS, reinterpret_cast<LPARAM>(&header));
  };
  MoveWindow(Open(), 40, 50, 560, 440, TRUE);
  SelectTab(kOleTab);
  EXPECT_EQ(host::host_OleViewCount(), 1u);
  EXPECT_FALSE(IsWindowVisible(Right()));
  EXPECT_THAT(Outline(Left()), ElementsAre("olecontrol +"));
  TreeView_Expand(Left(), TreeView_GetRoot(Left()), TVE_EXPAND);
  const std::vector<std::string> expanded = Outline(Left());
  ASSERT_GT(expanded.size(), 3u);
  EXPECT_EQ(expanded[1], "  event create ( )");
  EXPECT_EQ(expanded.back(), "  string tag");
  // Nothing of the view is edited or regenerated, and before a selection nothing is copied.
  for (const UINT command :
       {ID_BROWSER_COPY, ID_BROWSER_PASTE, ID_BROWSER_EDIT, ID_BROWSER_REGENERATE, ID_BROWSER_SHOW_HIERARCHY})
    EXPECT_TRUE(IsGrayed(Left(), command)) << command;
  Click(Left(), TreeView_GetChild(Left(), TreeView_GetRoot(Left())));
  for (const UINT command : {ID_BROWSER_EDIT, ID_BROWSER_REGENERATE, ID_BROWSER_SHOW_HIERARCHY})
    EXPECT_TRUE(IsGrayed(Left(), command)) << command;
  UpdateWindow(dialog_);
  SaveScreenshot(dialog_, "class browser ole");

  leave();
  EXPECT_EQ(host::host_OleViewCount(), 0u);
  EXPECT_EQ(TreeView_GetCount(Left()), 0u);
  SelectTab(kWindowTab);
  EXPECT_EQ(Outline(Left()).front(), "w_Zeta +");

  // The environment turning the open browser to an object leaves the tab without the notice.
  SelectTab(kOleTab);
  const TypeId menu = TypeOf(app_, "m_base", "m_file", kObjectKindMenu);
  Open(&menu);
  EXPECT_EQ(TabCtrl_GetCurSel(Tabs()), kMenuTab);
  EXPECT_EQ(host::host_OleViewCount(), 0u);

  SelectTab(kOleTab);
  SendMessageA(dialog_, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(dialog_));
  EXPECT_EQ(host::host_OleViewCount(), 0u);

  // A view that the run time cannot show is its to report; the tab stays empty.
  Open();
  host::host_FailNthCall(host::CallKind::Library, 1);
  ExpectMessage("The OLE view could not be shown (error -2).");
  SelectTab(kOleTab);
  EXPECT_TRUE(host::host_CallHasFailed(host::CallKind::Library));
  EXPECT_EQ(host::host_OleViewCount(), 0u);
  EXPECT_EQ(TreeView_GetCount(Left()), 0u);
}

TEST_F(BrowserDialogTest, OnTheOleTabCopyAndPasteTakeTheTextThatTheRunTimeGives) {
  const ScriptEditor editor(app_);
  MoveWindow(Open(), 40, 50, 560, 440, TRUE);
  SelectTab(kOleTab);
  const HTREEITEM oleClass = TreeView_GetRoot(Left());
  TreeView_Expand(Left(), oleClass, TVE_EXPAND);
  const HTREEITEM event = TreeView_GetChild(Left(), oleClass);
  ASSERT_EQ(BrowseGetItemText(Left(), event), "event create ( )");

  // A selection offers both; the declaration is copied and pasted as the run time gives it, and let go.
  Click(Left(), event);
  EXPECT_FALSE(IsGrayed(Left(), ID_BROWSER_COPY));
  EXPECT_FALSE(IsGrayed(Left(), ID_BROWSER_PASTE));
  SetClipboardText("before");
  Choose(Left(), ID_BROWSER_COPY);
  EXPECT_EQ(ClipboardText(), "event create ( )");
  EXPECT_FALSE(host::host_OleCopyTextIsHeld());
  SetClipboardText("before");
  Choose(Left(), ID_BROWSER_PASTE);
  EXPECT_EQ(editor.pasted(), "event create ( )");
  EXPECT_FALSE(host::host_OleCopyTextIsHeld());

  // The class itself has no text: the clipboard keeps what it held and nothing reaches the editor.
  SetWindowTextA(editor.window(), "");
  SetClipboardText("before");
  Click(Left(), oleClass);
  Choose(Left(), ID_BROWSER_COPY);
  Choose(Left(), ID_BROWSER_PASTE);
  EXPECT_EQ(ClipboardText(), "before");
  EXPECT_EQ(editor.pasted(), "");
  SendMessageA(dialog_, WM_CLOSE, 0, 0);
}

TEST_F(BrowserDialogTest, ShowLegendHidesTheLegendRowAndGivesItsRoomToThePanes) {
  Open();
  RECT withLegend{};
  GetWindowRect(Tabs(), &withLegend);
  const bool wasShown = IsChecked(Right(), ID_BROWSER_SHOW_LEGEND);
  Choose(Right(), ID_BROWSER_SHOW_LEGEND);
  RECT changed{};
  GetWindowRect(Tabs(), &changed);
  EXPECT_EQ(IsWindowVisible(Control(IDC_BROWSER_LEGEND)) != 0, !wasShown);
  EXPECT_EQ(IsWindowVisible(Control(IDC_BROWSER_SIZE_GRIP)) != 0, !wasShown);
  EXPECT_EQ(changed.bottom > withLegend.bottom, wasShown);
  Choose(Right(), ID_BROWSER_SHOW_LEGEND);
  EXPECT_TRUE(IsWindowVisible(Control(IDC_BROWSER_LEGEND)) == wasShown);
}

TEST_F(BrowserDialogTest, AShownObjectSelectsItsOutermostObject) {
  const TypeId control = TypeOf(app_, "w_dialog", "cb_ok", kObjectKindWindow);
  Open(&control);
  EXPECT_EQ(TabCtrl_GetCurSel(Tabs()), kWindowTab);
  EXPECT_EQ(BrowseGetSelectedText(Left()), "w_dialog");
  EXPECT_THAT(Outline(Left()),
              ElementsAre("w_Zeta +", "w_alpha +", "w_base +", "w_dialog +", "  cb_ok", "  tab_1 +"));
  // The open browser turns to another object.
  const TypeId menu = TypeOf(app_, "m_base", "m_file", kObjectKindMenu);
  Open(&menu);
  EXPECT_EQ(TabCtrl_GetCurSel(Tabs()), kMenuTab);
  EXPECT_EQ(BrowseGetSelectedText(Left()), "m_base");
}

TEST_F(BrowserDialogTest, AnotherTargetGetsItsOwnListsAndHierarchy) {
  const std::string other =
      MakeTarget("other.kwt", {MakeLibrary("other.kwl", {{"other.sra", Object("other", "application")},
                                                         {"other.apl"},
                                                         {"m_top.srm", Object("m_top", "menu")},
                                                         {"m_top.men"},
                                                         {"m_sub.srm", Object("m_sub", "m_top")},
                                                         {"m_sub.men"}})});
  const std::string folder = MakeWebTarget("folder.kwt", "folder");
  OpenWorkspace(MakeWorkspace("test.kww", {TestPath("app.kwt"), folder, other}));
  Open();
  const HWND targets = Control(IDC_BROWSER_TARGET);
  ASSERT_EQ(ComboBox_GetCount(targets), 3);
  SelectTab(kMenuTab);
  Choose(Left(), ID_BROWSER_SHOW_HIERARCHY);
  EXPECT_THAT(Outline(Left()), ElementsAre("m_base +", "  m_orders"));

  // A target without libraries has nothing to show; the next one is shown whole again.
  const auto choose = [&](int index) {
    ComboBox_SetCurSel(targets, index);
    SendMessageA(dialog_, WM_COMMAND, MAKEWPARAM(IDC_BROWSER_TARGET, CBN_SELENDOK),
                 reinterpret_cast<LPARAM>(targets));
  };
  choose(1);
  EXPECT_FALSE(IsWindowEnabled(MultiTree()));
  choose(2);
  EXPECT_TRUE(IsWindowEnabled(MultiTree()));
  EXPECT_TRUE(IsWindowEnabled(Tabs()));
  SelectTab(kMenuTab);
  EXPECT_TRUE(IsChecked(Left(), ID_BROWSER_SHOW_HIERARCHY));
  EXPECT_THAT(Outline(Left()), ElementsAre("m_top +", "  m_sub"));
  // The target chosen here need not be the one in effect in the environment.
  EXPECT_THAT(Edit(Left(), "m_sub"), ElementsAre("m_sub 1004"));
}

/// Stands for the painter launcher, and makes no view.
class RefusingLauncher final : public CountedObject<IUB_PainterLauncher> {
 public:
  HRESULT WINAPI Launch(IUB_StringObject*, BOOL*) override { return E_NOTIMPL; }
  HRESULT WINAPI CreateChildView(IUB_StringObject* object, HWND parent, HWND* view) override {
    calls.push_back({std::string(UB_StringText(object)), parent});
    *view = nullptr;
    return E_FAIL;
  }
  std::vector<std::pair<std::string, HWND>> calls;
};

class HostedChildTest : public BrowserDialogTest {
 protected:
  HostedChildTest() {
    OpenWorkspace(MakeWorkspace(
        "test.kww", {TestPath("app.kwt"), MakeWebTarget("site.kwt"), MakeWebTarget("folder.kwt", "folder")}));
  }

  void ChooseTarget(int target) const {
    const HWND targets = Control(IDC_BROWSER_TARGET);
    ComboBox_SetCurSel(targets, target);
    SendMessageA(dialog_, WM_COMMAND, MAKEWPARAM(IDC_BROWSER_TARGET, CBN_SELENDOK),
                 reinterpret_cast<LPARAM>(targets));
  }
  HWND Child() const { return FindWindowExA(dialog_, nullptr, "KWChildView90", nullptr); }

  /// The application's objects, on tabs that take input.
  void ExpectTabsOfTheApplication() const {
    EXPECT_TRUE(IsWindowVisible(Tabs()));
    EXPECT_TRUE(IsWindowEnabled(Tabs()));
    EXPECT_TRUE(IsWindowVisible(MultiTree()));
    EXPECT_TRUE(IsWindowEnabled(MultiTree()));
    EXPECT_THAT(Outline(Left()), ElementsAre("app"));
  }

  /// The view covers the tab control, hidden behind it.
  bool IsOverTheTabs(HWND child) const {
    RECT view{};
    RECT tabs{};
    GetWindowRect(child, &view);
    GetWindowRect(Tabs(), &tabs);
    return EqualRect(&view, &tabs) && tabs.bottom > tabs.top;
  }
};

constexpr int kApplicationTarget = 0;
constexpr int kSiteTarget = 1;
constexpr int kFolderTarget = 2;

TEST_F(HostedChildTest, ATargetMadeOfFilesShowsThePaintersViewOverTheTabArea) {
  MoveWindow(Open(), 40, 50, 520, 420, TRUE);
  ExpectTabsOfTheApplication();
  Click(Left(), TreeView_GetRoot(Left()));
  ChooseTarget(kSiteTarget);
  // The keyboard goes on from the target box.
  EXPECT_EQ(GetFocus(), Control(IDC_BROWSER_TARGET));
  const HWND child = Child();
  ASSERT_TRUE(IsWindowVisible(child));
  EXPECT_EQ(host::ChildViewCount(), 1u);
  char object[32] = {};
  GetWindowTextA(child, object, sizeof object);
  EXPECT_STREQ(object, "w_testchild");
  EXPECT_FALSE(IsWindowVisible(Tabs()));
  EXPECT_FALSE(IsWindowVisible(MultiTree()));
  EXPECT_TRUE(IsOverTheTabs(child));
  UpdateWindow(dialog_);
  SaveScreenshot(dialog_, "class browser hosted child");

  // It follows the tab area as the dialog is sized and as the legend row comes and goes.
  MoveWindow(dialog_, 40, 50, 640, 500, TRUE);
  EXPECT_TRUE(IsOverTheTabs(child));
  SendMessageA(Right(), PNM_CHECKMENUITEM, ID_BROWSER_SHOW_LEGEND,
               IsChecked(Right(), ID_BROWSER_SHOW_LEGEND) ? MF_UNCHECKED : MF_CHECKED);
  SendMessageA(dialog_, WM_SIZE, 0, 0);
  EXPECT_TRUE(IsOverTheTabs(child));
  // Choosing the target again keeps the one view.
  ChooseTarget(kSiteTarget);
  EXPECT_EQ(Child(), child);
  EXPECT_EQ(host::ChildViewCount(), 1u);

  ChooseTarget(kApplicationTarget);
  EXPECT_FALSE(IsWindow(child));
  EXPECT_EQ(host::ChildViewCount(), 0u);
  ExpectTabsOfTheApplication();
  // Nor does it stay over the disabled tabs of a target without libraries.
  ChooseTarget(kSiteTarget);
  ChooseTarget(kFolderTarget);
  EXPECT_EQ(host::ChildViewCount(), 0u);
  EXPECT_TRUE(IsWindowVisible(Tabs()));
  EXPECT_FALSE(IsWindowEnabled(Tabs()));

  // Closing on the view takes it along.
  ChooseTarget(kSiteTarget);
  EXPECT_EQ(host::ChildViewCount(), 1u);
  SendMessageA(dialog_, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(dialog_));
  EXPECT_EQ(host::ChildViewCount(), 0u);
}

TEST_F(HostedChildTest, WithoutAViewFromTheLauncherTheDialogGoesOnWorking) {
  const auto launcher = GetService<IUB_PainterLauncher>(services());
  ASSERT_TRUE(launcher);
  const auto refusing = Make<RefusingLauncher>();
  for (const bool isMissing : {true, false}) {
    SCOPED_TRACE(isMissing ? "no launcher" : "a launcher that makes no view");
    if (isMissing)
      services()->RevokeService(IidOf<IUB_PainterLauncher>());
    else
      services()->RegisterService(IidOf<IUB_PainterLauncher>(), refusing.get());
    Open();
    ChooseTarget(kSiteTarget);
    EXPECT_EQ(Child(), nullptr);
    EXPECT_FALSE(IsWindowVisible(Tabs()));
    ChooseTarget(kApplicationTarget);
    ExpectTabsOfTheApplication();
    ChooseTarget(kSiteTarget);
    SendMessageA(dialog_, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(dialog_));
  }
  // It was asked for the view of the test object in the dialog, once for each time the target was chosen.
  EXPECT_THAT(refusing->calls, ElementsAre(std::pair{std::string("w_testchild"), dialog_},
                                           std::pair{std::string("w_testchild"), dialog_}));
  EXPECT_EQ(host::ChildViewCount(), 0u);
  services()->RegisterService(IidOf<IUB_PainterLauncher>(), launcher.get());
}

}  // namespace
