/*
 * Tests the two-pane tree control, the functions that walk its trees, the rich text document made
 * from both panes, and the dialog that shows, copies, exports and prints that document. The
 * fixture puts the control into a popup window that keeps the notices it gets, and the tests drive
 * the control by window messages. Document tests fill the panes by hand and check the text both as
 * markup and as a rich edit control shows it. Dialog tests queue their clicks and answers first
 * and then call Show, which returns when the queued steps have closed the dialog.
 */
#include "browsers/multi_tree.h"
#include <richedit.h>

#include "base/handles.h"
#include "base/module.h"
#include "base/paths.h"
#include "base/scope_guards.h"
#include "browsers/browse_document.h"
#include "browsers/browse_print.h"
#include "browsers/browser_record.h"
#include "host/vizi90/controls.h"
#include "platform/vm_dialogs.h"
#include "resources/browsers/browser_ids.h"
#include "tests/support/environment_test.h"
#include "tests/support/pane_driver.h"
#include "tests/support/popup_menu.h"
#include "tests/support/user.h"

namespace {

using testing::ElementsAre;

// The places that the tests expect are worked out for this width, so changing it means working
// them out again.
constexpr int kWidth = 512;
constexpr int kHeight = 300;

/// Stands for the browser's dialog: it holds the control and hears what the panes tell it.
class MultiTreeTest : public EnvironmentTest {
 protected:
  MultiTreeTest() {
    record_.pool = environment().pool;
    MultiTree_RegisterClasses(ModuleInstance());
    const WNDCLASSA dialogClass{
        .lpfnWndProc = DialogProc, .hInstance = ModuleInstance(), .lpszClassName = "KwBrowserStandIn"};
    RegisterClassA(&dialogClass);
    dialog_ = WindowHandle(CreateWindowExA(0, dialogClass.lpszClassName, "", WS_POPUP | WS_VISIBLE, 0, 0,
                                           kWidth, kHeight, nullptr, nullptr, ModuleInstance(), nullptr));
    // Set only now: messages that arrive while the dialog is being created find a null pointer and
    // go to the default handling. The control is created afterwards, so its notices are kept.
    SetWindowLongPtrA(dialog_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    control_ = CreateWindowExA(0, kMultiTreeClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0,
                               dialog_.get(), nullptr, ModuleInstance(), &record_);
    // The control grows from nothing to its full size here, so the places the tests read come from
    // a resize.
    SetWindowPos(control_, nullptr, 0, 0, kWidth, kHeight, SWP_NOZORDER);
  }

  ~MultiTreeTest() override {
    // The dialog is destroyed here, while notices_ still exists, because DialogProc appends to it
    // whenever a notice arrives. The classes can be unregistered only when no window of theirs is
    // left.
    dialog_.reset();
    MultiTree_UnregisterClass(ModuleInstance());
    UnregisterClassA("KwBrowserStandIn", ModuleInstance());
  }

  HWND Pane(WPARAM which) const {
    return reinterpret_cast<HWND>(SendMessageA(control_, MTM_GETPANE, which, 0));
  }

  /// Left and width of a pane in the control.
  std::pair<int, int> Place(WPARAM which) const {
    RECT bounds{};
    GetWindowRect(Pane(which), &bounds);
    // A count of 2 maps the rectangle as its two corners, from the screen to the control.
    MapWindowPoints(nullptr, control_, reinterpret_cast<POINT*>(&bounds), 2);
    return {bounds.left, bounds.right - bounds.left};
  }

  // The messages go straight to the control, so the real mouse plays no part. When both places are
  // equal no move is sent, which makes it a plain click on the splitter.
  void DragSplitter(int from, int to) const {
    SendMessageA(control_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from, 100));
    // The cast keeps the low 16 bits of a negative place: -5 travels as 0xFFFB and becomes -5
    // again when it is read as a signed word.
    if (to != from) SendMessageA(control_, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(to), 100));
    SendMessageA(control_, WM_LBUTTONUP, 0, MAKELPARAM(static_cast<WORD>(to), 100));
  }

  static LRESULT CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* test = reinterpret_cast<MultiTreeTest*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (test && message == WM_NOTIFY) {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      // The header belongs to the sender and holds only during the message, so its fields are
      // copied.
      test->notices_.push_back({header->hwndFrom, header->idFrom, static_cast<int>(header->code)});
    }
    return DefWindowProcA(window, message, wParam, lParam);
  }

  struct Notice {
    HWND from;
    UINT_PTR id;
    int code;
  };

  BrowserRecord record_{};
  WindowHandle dialog_;
  HWND control_ = nullptr;
  std::vector<Notice> notices_;
};

TEST_F(MultiTreeTest, SplitsFortyToSixtyAndFollowsTheSplitter) {
  // The panes share 500 of the 512 pixels: 200 is 40 percent and 300 is 60. The left one covers 3
  // to 203 and the right one 209 to 509, so 206 is the middle of the gap where the drags begin.
  EXPECT_EQ(Place(1), std::pair(3, 200));
  EXPECT_EQ(Place(2), std::pair(209, 300));

  DragSplitter(206, 206);
  EXPECT_EQ(Place(1), std::pair(3, 200));
  DragSplitter(206, 400);
  // After a drag the left pane is as wide as the splitter's place less 5: 400 gives 395, the lower
  // limit of 33 gives 28, and the upper one of 512 - 33 = 479 gives 474.
  EXPECT_EQ(Place(1).second, 395);
  // Beyond the limits, and left out of the window, the splitter stops 33 pixels from the edge.
  for (const int x : {10, -5}) {
    DragSplitter(400, x);
    EXPECT_EQ(Place(1).second, 28) << x;
  }
  DragSplitter(40, kWidth - 1);
  EXPECT_EQ(Place(1).second, kWidth - 33 - 5);
}

TEST_F(MultiTreeTest, TheRightPaneHidesAndComesBackWithTheSplitItHad) {
  DragSplitter(206, 300);
  const auto left = Place(1);
  // As tabs without a right pane do, one after another.
  for (int hidden = 1; hidden <= 3; ++hidden) {
    // Hiding is asked for once, twice and three times before a single request brings the pane
    // back, so a repeated request must not replace the remembered split with that of the hidden
    // state.
    for (int i = 0; i < hidden; ++i) SendMessageA(control_, MTM_SETPANES, 1, 0);
    EXPECT_FALSE(IsWindowVisible(Pane(2)));
    // Alone, the left pane takes the full width less 3 pixels on either side: 506.
    EXPECT_EQ(Place(1), std::pair(3, kWidth - 6));
    SendMessageA(control_, MTM_SETPANES, 2, 0);
    EXPECT_TRUE(IsWindowVisible(Pane(2)));
    EXPECT_EQ(Place(1), left) << hidden;
  }
  // Panes are numbered 1 and 2, and the numbers on either side of these give no window.
  EXPECT_EQ(Pane(0), nullptr);
  EXPECT_EQ(Pane(3), nullptr);
}

TEST_F(MultiTreeTest, APaneSetsItsMenuAndPassesItsCommandsToTheDialog) {
  const HWND right = Pane(2);
  SendMessageA(right, PNM_CHECKMENUITEM, ID_BROWSER_SHOW_LEGEND, MF_CHECKED);
  EXPECT_NE(SendMessageA(right, PNM_GETMENUSTATE, ID_BROWSER_SHOW_LEGEND, MF_CHECKED), 0);
  EXPECT_EQ(SendMessageA(right, PNM_GETMENUSTATE, ID_BROWSER_SHOW_INHERITED, MF_CHECKED), 0);
  SendMessageA(right, PNM_CHECKMENUITEM, ID_BROWSER_SHOW_LEGEND, MF_UNCHECKED);
  EXPECT_EQ(SendMessageA(right, PNM_GETMENUSTATE, ID_BROWSER_SHOW_LEGEND, MF_CHECKED), 0);
  SendMessageA(right, PNM_ENABLEMENUITEM, ID_BROWSER_PASTE, MF_GRAYED);
  SendMessageA(right, PNM_SETMENUTEXT, ID_BROWSER_COPY, reinterpret_cast<LPARAM>("&Copy Declaration"));

  std::vector<support::MenuLine> lines;
  // Queued before the press, because the menu opens while the press is being handled and its lines
  // can be read only while it is open.
  support::ExpectMenu([&](support::PopupMenu& menu) { lines = support::LinesOfMenu(menu.handle()); });
  SendMessageA(right, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(20, 20));
  Texts texts;
  for (const auto& line : lines) texts.push_back(line.text);
  // The brackets mark the item that was grayed above, and "-" is a separator.
  EXPECT_THAT(texts, ElementsAre("&Copy Declaration", "(&Paste)", "Expand All", "-", "Show Inherited",
                                 "Show Legend", "-", "Document...", "Help"));

  // Notices from the steps before are dropped, so that the count below covers the two commands
  // alone.
  notices_.clear();
  SendMessageA(right, WM_COMMAND, ID_BROWSER_COPY, 0);
  // An id that is no command of the menu must not reach the dialog, which is why a single notice
  // is expected.
  SendMessageA(right, WM_COMMAND, ID_BROWSER_COPY + 1000, 0);
  ASSERT_EQ(notices_.size(), 1u);
  EXPECT_EQ(notices_[0].from, right);
  // The notice carries the command as its id, not the id of the pane's window, which is told by
  // its handle.
  EXPECT_EQ(notices_[0].id, ID_BROWSER_COPY);
  EXPECT_EQ(notices_[0].code, PNN_COMMAND);
}

TEST_F(MultiTreeTest, APressTellsWhichPaneHasTheFocus) {
  SendMessageA(Pane(1), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageA(Pane(1), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  // The question names no window: the pane pressed last decides the answer, so the press on the
  // right pane below turns it round.
  EXPECT_TRUE(IsBrowserLeftFocus());
  SendMessageA(Pane(2), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageA(Pane(2), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_FALSE(IsBrowserLeftFocus());
}

TEST_F(MultiTreeTest, TreeFunctionsWalkInPreOrder) {
  const HWND tree = Pane(1);
  // The parameter is ten times the image, so the two cannot be mixed up when read back: of_a has
  // 15 and 150.
  const auto add = [&](HTREEITEM parent, const char* text, int image) {
    TVINSERTSTRUCTA insert{.hParent = parent, .hInsertAfter = TVI_LAST};
    insert.item = {.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_PARAM,
                   .pszText = const_cast<char*>(text),
                   .iImage = image,
                   .lParam = image * 10};
    return TreeView_InsertItem(tree, &insert);
  };
  const HTREEITEM functions = add(TVI_ROOT, "Functions", 3);
  const HTREEITEM first = add(functions, "of_a ( )", 15);
  const std::string longName(45, 'x');
  const HTREEITEM second = add(functions, longName.c_str(), 15);
  const HTREEITEM events = add(TVI_ROOT, "Events", 2);

  EXPECT_EQ(BrowseNextItem(tree, functions), first);
  // After the last child the walk climbs to the parent's next sibling, and after the last root
  // item it ends with null.
  EXPECT_EQ(BrowseNextItem(tree, second), events);
  EXPECT_EQ(BrowseNextItem(tree, events), nullptr);
  EXPECT_EQ(BrowseFindItemByText(tree, "of_a ( )"), first);
  // The item has 45 letters and the text sought has 41, yet it is found: long texts are not
  // compared over their full length. Case does count, as the next line shows.
  EXPECT_EQ(BrowseFindItemByText(tree, std::string(41, 'x')), second);
  EXPECT_EQ(BrowseFindItemByText(tree, "OF_A ( )"), nullptr);
  EXPECT_EQ(BrowseFindTopItemByImage(tree, 2), events);

  TreeView_SelectItem(tree, first);
  EXPECT_EQ(BrowseGetSelectedParam(tree), 150);
  EXPECT_EQ(BrowseGetSelectedText(tree), "of_a ( )");
  // The category of a member is the image of the top item above it, here the 3 of "Functions".
  EXPECT_EQ(BrowseGetSelectedCategory(tree), 3);
  EXPECT_FALSE(BrowseIsCategoryItem(tree, first));
  EXPECT_EQ(BrowseGetItemParam(tree, nullptr), 0);
}

// TVI_LAST keeps the items in the order of the calls, which the expected documents below depend
// on.
HTREEITEM AddItem(HWND tree, HTREEITEM parent, const char* text, int image) {
  TVINSERTSTRUCTA insert{.hParent = parent, .hInsertAfter = TVI_LAST};
  insert.item = {.mask = TVIF_TEXT | TVIF_IMAGE, .pszText = const_cast<char*>(text), .iImage = image};
  return TreeView_InsertItem(tree, &insert);
}

/// What a rich edit control shows of the document.
std::string ReadBack(const std::string& document) {
  // Loading the library registers the RichEdit20A class, so it comes before the window. Being
  // declared first, it is also released last, after the window is gone.
  const ModuleHandle library(LoadLibraryA("riched20.dll"));
  const WindowHandle edit(CreateWindowExA(0, "RichEdit20A", "", ES_MULTILINE, 0, 0, 100, 100, nullptr,
                                          nullptr, nullptr, nullptr));
  // The default flags replace the whole content, and text that begins with an RTF header is read
  // as RTF and not as plain characters.
  SETTEXTEX how{.flags = ST_DEFAULT, .codepage = CP_ACP};
  SendMessageA(edit.get(), EM_SETTEXTEX, reinterpret_cast<WPARAM>(&how),
               reinterpret_cast<LPARAM>(document.c_str()));
  // The length counts characters, and a character of a double-byte code page takes two bytes.
  std::string text(2 * GetWindowTextLengthA(edit.get()) + 1, '\0');
  GetWindowTextA(edit.get(), text.data(), static_cast<int>(text.size()));
  // The buffer was sized for the worst case, so the text is cut at its terminator.
  text.resize(std::char_traits<char>::length(text.c_str()));
  return text;
}

TEST_F(MultiTreeTest, TheDocumentEscapesWhatThePanesShowAndDrawsTheirIcons) {
  const HWND tabs = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD, 0, 0, 100, 20, dialog_.get(), nullptr,
                                    nullptr, nullptr);
  TCITEMA tab{.mask = TCIF_TEXT, .pszText = const_cast<char*>("Win{dows}")};
  TabCtrl_InsertItem(tabs, 0, &tab);
  TabCtrl_SetCurSel(tabs, 0);
  const HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR4, 2, 0);
  for (int i = 0; i < 2; ++i) ImageList_AddIcon(images, LoadIcon(nullptr, IDI_APPLICATION));
  TreeView_SetImageList(Pane(1), images, TVSIL_NORMAL);
  TreeView_SetImageList(Pane(2), images, TVSIL_NORMAL);
  TreeView_SelectItem(Pane(1), AddItem(Pane(1), TVI_ROOT, "w_a\\b", 0));
  AddItem(Pane(1), TVI_ROOT, "w_two", 7);
  const HTREEITEM functions = AddItem(Pane(2), TVI_ROOT, "Functions", 1);
  AddItem(Pane(2), functions, "of_x ( ) returns {none} \xe9", 0);
  AddItem(Pane(2), TVI_ROOT, "< Empty List >", 65534);
  // The document leaves out the children of a collapsed item, so the category must be open for
  // of_x to appear.
  TreeView_Expand(Pane(2), functions, TVE_EXPAND);

  const std::string document = BrowseDoc_Build(tabs, control_);
  EXPECT_TRUE(document.starts_with("{\\rtf1\\ansi\\ansicpg1252\r\n{\\info\r\n{\\author Quorumtek}\r\n"));
  EXPECT_TRUE(document.ends_with("\\par \r\n\\par }"));
  EXPECT_NE(document.find("{\\tab\\cf1\\f0\\b\\fs28\\ul Win\\{dows\\} List}\\par\r\n"), std::string::npos);
  EXPECT_NE(document.find("\\tab {{\\pict\\wmetafile8\\picwgoal250\\pichgoal250 \\picbmp\\picbpp4 "
                          "010009000003a6000000"),
            std::string::npos);
  // The three pictures are those of w_a\b, "Functions" and of_x. The search moves on by one place
  // after a hit, so it does not find the same one again.
  std::size_t pictures = 0;
  for (std::size_t at = 0; (at = document.find("{{\\pict", at)) != std::string::npos; ++at) ++pictures;
  EXPECT_EQ(pictures, 3u);  // Not for an image past the list, nor for "< Empty List >".

  // Finding the expected markup does not prove that a reader takes it as meant, so the plain text
  // is compared as well.
  const std::string shown = ReadBack(document);
  for (const char* text : {"Win{dows} List", "'w_a\\b' Object Data", "of_x ( ) returns {none} \xe9", "w_two"})
    EXPECT_NE(shown.find(text), std::string::npos) << text;
  // A tree view does not destroy an image list that it was given, so this is left to the test.
  ImageList_Destroy(images);
}

TEST_F(MultiTreeTest, TheDocumentIndentsEachItemByItsDepthAfterADeeperBranch) {
  const HWND tabs = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD, 0, 0, 100, 20, dialog_.get(), nullptr,
                                    nullptr, nullptr);
  const HTREEITEM a = AddItem(Pane(1), TVI_ROOT, "a", 0);
  const HTREEITEM b = AddItem(Pane(1), a, "b", 0);
  AddItem(Pane(1), b, "c", 0);
  AddItem(Pane(1), a, "e", 0);
  const HTREEITEM d = AddItem(Pane(1), TVI_ROOT, "d", 0);
  AddItem(Pane(1), d, "hidden", 0);
  // a and b are opened and d is not, so "hidden" must stay out of the document.
  TreeView_Expand(Pane(1), a, TVE_EXPAND);
  TreeView_Expand(Pane(1), b, TVE_EXPAND);

  const std::string document = BrowseDoc_Build(tabs, control_);
  // An item gets one \tab for each level: c has two, e after it goes back to one, and d has none.
  // The empty paragraphs right after d show that its child was left out.
  EXPECT_NE(document.find("\\fs16  a \r\n\\par \r\n\\tab  b \r\n\\par \r\n\\tab \\tab  c \r\n\\par \r\n"
                          "\\tab  e \r\n\\par \r\n d \r\n\\par \r\n\\par \r\n"),
            std::string::npos)
      << document;
}

using DoubleByteDocument = MultiTreeTest;

/// Under code page 932 the second byte of \x95\x5c is a backslash, that of \x83\x7b a brace and that of
/// \x83\x41 a letter.
TEST_F(DoubleByteDocument, EscapesEachCharacterWhole) {
  // The byte pairs below are characters only under this code page, so under another one the test
  // ends here.
  ASSERT_EQ(GetACP(), 932u);
  const HWND tabs = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD, 0, 0, 100, 20, dialog_.get(), nullptr,
                                    nullptr, nullptr);
  TCITEMA tab{.mask = TCIF_TEXT, .pszText = const_cast<char*>("\x83\x45\x83\x42\x83\x93\x83\x68\x83\x45")};
  TabCtrl_InsertItem(tabs, 0, &tab);
  TabCtrl_SetCurSel(tabs, 0);
  TreeView_SelectItem(Pane(1), AddItem(Pane(1), TVI_ROOT, "w_\x95\x5c\x8e\xa6", 0));
  AddItem(Pane(2), TVI_ROOT, "\x83\x7b\x83\x5e\x83\x93 \x83\x41 {a}", 0);

  const std::string document = BrowseDoc_Build(tabs, control_);
  EXPECT_TRUE(document.starts_with("{\\rtf1\\ansi\\ansicpg932\r\n"));
  // 128 is the Windows character set for Shift-JIS, so the font table agrees with code page 932 in
  // the header.
  EXPECT_NE(document.find("\\f0\\froman\\fcharset128\\fprq2 Times New Roman;"), std::string::npos);
  // Both bytes of a pair are written in hex, so the second one, 5c, does not stand as a bare
  // backslash. The single bytes "w_" stay as they are, and on the next line the braces round "a"
  // get the usual escape.
  EXPECT_NE(document.find("'w_\\'95\\'5c\\'8e\\'a6' Object Data"), std::string::npos);
  EXPECT_NE(document.find(" \\'83\\'7b\\'83\\'5e\\'83\\'93 \\'83\\'41 \\{a\\} "), std::string::npos);

  const std::string shown = ReadBack(document);
  for (const char* text : {"'w_\x95\x5c\x8e\xa6' Object Data", "\x83\x7b\x83\x5e\x83\x93 \x83\x41 {a}",
                           "\x83\x45\x83\x42\x83\x93\x83\x68\x83\x45 List"})
    EXPECT_NE(shown.find(text), std::string::npos) << text;
}

/// The clipboard's data of the format, without its terminator.
std::string ClipboardText(const char* format) {
  // A clipboard that cannot be opened and one without the format both give an empty string, so the
  // caller's comparison has to show the failure.
  if (!OpenClipboard(nullptr)) return {};
  std::string text;
  if (const HANDLE data = GetClipboardData(RegisterClipboardFormatA(format))) {
    // The handle belongs to the clipboard: the text is copied while it is locked, and the handle
    // is not freed.
    text = static_cast<const char*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

// Adds a tab, pictures and one item in either pane, enough for a small document, and the state
// that the dialog works on. Print output goes to a file in the test's folder.
class DocumentDialogTest : public MultiTreeTest {
 protected:
  DocumentDialogTest() {
    tabs_ = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD, 0, 0, 100, 20, dialog_.get(), nullptr, nullptr,
                            nullptr);
    TCITEMA tab{.mask = TCIF_TEXT, .pszText = const_cast<char*>("Windows")};
    TabCtrl_InsertItem(tabs_, 0, &tab);
    TabCtrl_SetCurSel(tabs_, 0);
    for (int i = 0; i < 2; ++i)
      ImageList_AddIcon(images_.get(), LoadIcon(nullptr, i ? IDI_WARNING : IDI_APPLICATION));
    TreeView_SetImageList(Pane(1), images_.get(), TVSIL_NORMAL);
    TreeView_SetImageList(Pane(2), images_.get(), TVSIL_NORMAL);
    TreeView_SelectItem(Pane(1), AddItem(Pane(1), TVI_ROOT, "w_main", 0));
    AddItem(Pane(2), TVI_ROOT, "Functions", 1);
    // Fields not named here start as zero or null. The dialog fills in others, such as richText,
    // which the tests read while it is open.
    state_ = {.pool = pool(),
              .environment = &environment(),
              .isNewShell = TRUE,
              .tabs = tabs_,
              .twoPaneTree = control_};
    host::host_SetPrinterFile(TestPath("printed.txt").c_str());
  }
  // The printer file is not a member and would outlast the fixture, so it is set again here and
  // does not keep this test's path.
  ~DocumentDialogTest() override { host::host_SetPrinterFile(""); }

  INT_PTR Show() { return ShowBrowseDocument(dialog_.get(), state_); }

  HWND tabs_ = nullptr;
  // Created with its declaration, so the list is there when the constructor body adds the icons.
  UniqueHandle<HIMAGELIST, ImageList_Destroy> images_{ImageList_Create(16, 16, ILC_COLOR4 | ILC_MASK, 2, 0)};
  BrowsePrintState state_{};
};

TEST_F(DocumentDialogTest, ShowsTheDocumentAndCopiesExportsAndPrintsIt) {
  // Emptied first, so that what is found later must have come from this dialog.
  if (OpenClipboard(nullptr)) {
    EmptyClipboard();
    CloseClipboard();
  }
  const std::string folder = TestPath("missing");
  // These steps are queued now and run while Show below keeps the dialog open. The click on Close
  // has to be the last one, as it lets Show return.
  ExpectDialog([&](DialogDriver& dialog) {
    dialog.Screenshot();
    EXPECT_TRUE(IsWindow(state_.richText));
    EXPECT_TRUE(dialog.IsVisible(IDC_DOCUMENT_SIZE_GRIP));
    dialog.Click(IDC_DOCUMENT_COPY);
    // An answer is queued before the click that asks for it, since the click is not over until the
    // chooser or the message has been answered.
    ExpectFileChooser({"browse.rtf"});
    dialog.Click(IDC_DOCUMENT_EXPORT);
    ExpectFileChooser({JoinPath(folder, "browse.rtf")});
    ExpectMessage("Unable to open file for RTF Export.");
    dialog.Click(IDC_DOCUMENT_EXPORT);
    dialog.Click(IDC_DOCUMENT_PRINT);
    dialog.Click(IDC_DOCUMENT_CLOSE);
  });
  EXPECT_EQ(Show(), 0);

  // A file that was not written becomes an empty string and fails the checks below.
  const std::string exported = FileText("browse.rtf").value_or("");
  EXPECT_TRUE(exported.starts_with("{\\rtf1\\ansi\\ansicpg1252\r\n")) << exported.substr(0, 40);
  EXPECT_TRUE(exported.ends_with("\\par \r\n\\par }"));
  // Nothing was selected when the copy was made, so it took the whole document, the same text as
  // the export.
  EXPECT_EQ(ClipboardText("Rich Text Format"), exported);
  EXPECT_EQ(LastFileChooser().title, "Rich Text Browser Export");
  EXPECT_EQ(LastFileChooser().filter, "Rich Text Format|*.rtf");
  const std::string printed = FileText("printed.txt").value_or("");
  for (const char* text : {"Windows List", "'w_main' Object Data", "Functions"})
    EXPECT_NE(printed.find(text), std::string::npos) << text;
  // The state outlives the dialog, so it must not keep the handle of the control's library.
  EXPECT_EQ(state_.richTextLibrary, nullptr);
}

TEST_F(DocumentDialogTest, CopiesTheSelectionAloneAndKeepsItsButtonsOnTheBottomLine) {
  // This decides on the size grip: the fixture's TRUE shows it, and FALSE hides it.
  state_.isNewShell = FALSE;
  std::string selection;
  ExpectDialog([&](DialogDriver& dialog) {
    EXPECT_FALSE(dialog.IsVisible(IDC_DOCUMENT_SIZE_GRIP));
    // The window that takes the selection is the first child of richText. Ten characters are too
    // few to reach the line with "Object Data", which the copy must therefore lack.
    SendMessageA(GetWindow(state_.richText, GW_CHILD), EM_SETSEL, 0, 10);
    dialog.Click(IDC_DOCUMENT_COPY);
    selection = ClipboardText("Rich Text Format");
    dialog.Click(IDC_DOCUMENT_HELP);

    // 10 by 10 is below the minimum, so the dialog has to hold its size at minimumTrack or above,
    // and the places below are checked at that size.
    SetWindowPos(dialog.hwnd(), nullptr, 0, 0, 10, 10, SWP_NOMOVE | SWP_NOZORDER);
    RECT bounds{};
    GetWindowRect(dialog.hwnd(), &bounds);
    EXPECT_GE(bounds.right - bounds.left, state_.minimumTrack.cx);
    EXPECT_GE(bounds.bottom - bounds.top, state_.minimumTrack.cy);
    RECT client{}, help{}, exporting{}, document{};
    GetClientRect(dialog.hwnd(), &client);
    // A pair holds a window and the address of the rectangle to fill, which ends up in the
    // dialog's client coordinates.
    for (const auto& [window, place] : {std::pair{dialog.Control(IDC_DOCUMENT_HELP), &help},
                                        std::pair{dialog.Control(IDC_DOCUMENT_EXPORT), &exporting},
                                        std::pair{state_.richText, &document}}) {
      GetWindowRect(window, place);
      MapWindowPoints(nullptr, dialog.hwnd(), reinterpret_cast<POINT*>(place), 2);
    }
    EXPECT_EQ(help.right, client.right - 18);
    EXPECT_EQ(help.bottom, client.bottom - 6);
    EXPECT_EQ(exporting.left, 12);
    EXPECT_EQ(document.left, 6);
    EXPECT_EQ(document.bottom, help.top - 6);
    dialog.Click(IDC_DOCUMENT_CLOSE);
  });
  EXPECT_EQ(Show(), 0);

  EXPECT_TRUE(selection.starts_with("{\\rtf")) << selection;
  EXPECT_NE(selection.find("Kestrel"), std::string::npos);
  EXPECT_EQ(selection.find("Object Data"), std::string::npos);
  EXPECT_THAT(OutputLines("Environment"), testing::Contains("Help topic 273"));
}

TEST_F(DocumentDialogTest, AnExportThatFailsSaysSoAndKeepsTheFileThatWasThere) {
  // Whether a message appears depends on the fault, so messages are answered as they come and
  // looked at afterwards.
  AnswerEveryMessage(IDOK);
  ForEveryFault(CallKind::File, [&](Fault& fault) {
    // The body runs again for each fault, so the old file is put back every time.
    MakeFile("browse.rtf", "old");
    ExpectDialog([&](DialogDriver& dialog) {
      ExpectFileChooser({"browse.rtf"});
      // The fault is in force during the click alone, so setting up the old file and reading the
      // result are not disturbed by it.
      fault.During([&] { dialog.Click(IDC_DOCUMENT_EXPORT); });
      dialog.Click(IDC_DOCUMENT_CLOSE);
    });
    Show();
    const auto shown = TakeMessages();
    const std::string file = FileText("browse.rtf").value_or("");
    // Silence has to mean success: an export that failed without a message would leave "old" in
    // the file and be caught here.
    if (shown.empty()) {
      EXPECT_TRUE(file.starts_with("{\\rtf1")) << file.substr(0, 20);
    } else {
      // Where the disk cannot tell, the new file may be in place all the same.
      EXPECT_TRUE(file == "old" || (fault.blinds() && file.starts_with("{\\rtf1"))) << file.substr(0, 20);
      EXPECT_EQ(shown.front().caption, "Rich Text Browser Export");
      EXPECT_THAT(shown.front().text, testing::AnyOf("Unable to open file for RTF Export.",
                                                     "Unable to write to file for RTF Export."));
    }
  });
}

TEST_F(DocumentDialogTest, ACopyOfAnEmptyDocumentSaysSo) {
  ExpectDialog([&](DialogDriver& dialog) {
    // With the text control gone there is nothing to copy. The dialog itself stays open and must
    // still answer to Close.
    DestroyWindow(state_.richText);
    ExpectMessage("Error copying RTF data.");
    dialog.Click(IDC_DOCUMENT_COPY);
    dialog.Click(IDC_DOCUMENT_CLOSE);
  });
  Show();
  EXPECT_EQ(TakeMessages().front().caption, "Rich Text Format");
}

TEST_F(DocumentDialogTest, WithoutTheControlBesideTheModuleTheDocumentIsUnavailable) {
  std::string module(MAX_PATH, '\0');
  // The function returns the length without the terminator, so the buffer shrinks to the path
  // alone.
  module.resize(GetModuleFileNameA(nullptr, module.data(), MAX_PATH));
  const std::string control = JoinPath(FolderOf(module), "kwrtc90.dll");
  const std::string aside = control + ".aside";
  // A copy that would load from the current directory, which is the sandbox.
  ASSERT_TRUE(CopyFileA(control.c_str(), TestPath("kwrtc90.dll").c_str(), FALSE));
  ASSERT_TRUE(MoveFileA(control.c_str(), aside.c_str()));
  // Set up right after the move, so the file goes back to its place even when a later assertion
  // leaves the test early.
  const ScopeExit back([&] { MoveFileA(aside.c_str(), control.c_str()); });
  // Created before the directory is changed, so that it holds the one to return to.
  const CurrentDirectoryGuard directory;
  SetCurrentDirectoryA(TestPath().c_str());

  ExpectMessage("The RTC DLL could not be loaded.  Document is unavailable.");
  // No dialog steps are queued, since only the message appears. The result is 0 as after an
  // ordinary close, so the message is what tells the two apart.
  EXPECT_EQ(Show(), 0);
  const auto shown = TakeMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown.front().caption, "BUILD DEBUG ERROR");
}

}  // namespace
