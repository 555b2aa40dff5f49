/*
 * Turns labels into input for the browser's control and reads its state back as text. Most input
 * goes to the control or its parent as a message sent directly, so its effects are complete when
 * the helper returns. Mouse helpers first move the real cursor, because positions are taken from
 * it. The listener notes each event with a label and may run one action inside it, which lets a
 * test change the browser in the middle of a call.
 */
#include "tests/framework/browser_test.h"

#include <cstring>

#include "api/item_creators.h"

namespace {

struct MenuEntry {
  std::string text;
  UINT command;
};

// Lists the entries that can be chosen; a submenu gives only the prefix for its own entries. A
// checked "Menus" below "S&how" becomes "S&how/+Menus", and an entry both checked and grayed
// "(+text)".
void ReadMenu(HMENU handle, const std::string& prefix, std::vector<MenuEntry>& entries) {
  int position = 0;
  for (const std::string& label : PopupMenu(handle).Labels()) {
    MENUITEMINFOA item{.cbSize = sizeof item, .fMask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU};
    GetMenuItemInfoA(handle, position++, TRUE, &item);
    std::string text = ((item.fState & MFS_CHECKED) ? "+" : "") + label;
    if (item.fState & MFS_GRAYED) text = '(' + text + ')';
    if (item.hSubMenu)
      ReadMenu(item.hSubMenu, text + '/', entries);
    else
      entries.push_back({prefix + text, item.wID});
  }
}

std::string NodeLabel(HWND tree, HTREEITEM node) {
  char label[MAX_PATH] = "";
  TVITEMA item{.mask = TVIF_TEXT, .hItem = node, .pszText = label, .cchTextMax = sizeof label};
  SendPointer(tree, TVM_GETITEMA, 0, &item);
  return label;
}

LPARAM CursorIn(HWND control) {
  POINT cursor{};
  GetCursorPos(&cursor);
  ScreenToClient(control, &cursor);
  return MAKELPARAM(cursor.x, cursor.y);
}

}  // namespace

// Only codes up to ListRefreshKey are taken to carry an event context, so others keep an empty
// label and their argument is not cast to one. The label is noted before the action runs, since
// that may destroy the browser.
HRESULT Listener::OnNotify(Event code, void* a, void*) {
  std::string label;
  if (code == Event::TreeSelectionContext)
    selectionEnvironment = a ? *static_cast<IUB_Environment**>(a) : nullptr;
  else if (code <= Event::ListRefreshKey)
    label = LabelOf(
        Query<IUB_Item>(Fetch(static_cast<IUB_EventContext*>(a), &IUB_EventContext::GetSecond)).get());
  heard.emplace_back(code, label);
  // Extracting removes the action from the map before it runs, so a nested event of the same code
  // does not run it again.
  if (const auto action = actions_.extract(code)) action.mapped()();
  return S_OK;
}

Texts Listener::LabelsOf(Event code) const {
  Texts labels;
  for (const auto& [heardCode, label] : heard)
    if (heardCode == code) labels.push_back(label);
  return labels;
}

BrowserTest::~BrowserTest() {
  // A test may have reset the site itself, having taken the listener off first.
  if (site) site->notifier()->Unadvise(listener.get());
}

void BrowserTest::Open(BrowserKind kind) {
  isTree = kind == BrowserKind::Tree;
  site.emplace(kind);
  site->notifier()->Advise(listener.get());
  UB_SetIntProperty(browser(), property::kDisplayContextMenu, TRUE);
}

void BrowserTest::Open(BrowserKind kind, Thing& root) {
  Open(kind);
  // A failed assertion leaves only this function; the test that called it goes on.
  ASSERT_EQ(site->SetRoot(root), S_OK);
}

ItemPtr BrowserTest::OpenFolder(BrowserKind kind, const std::string& folder) {
  Open(kind);
  ItemPtr item;
  Check(FP_CreateFolderItem(site->services(), UB_MakeString(Location(kFileService, folder).Url()).get(),
                            IUB_Item::kIid, item.putVoid()));
  // Set before the root, so that the first listing already includes files, folders and libraries.
  SetOptions("Folders,None,*,Files,Folders,Libraries;");
  browser()->SetRoot(item.get());
  return item;
}

Texts BrowserTest::Shown(int column) const {
  const HWND view = control();
  Texts shown;
  if (isTree) {
    // Nodes below a collapsed one are skipped, and the column has no meaning for a tree.
    for (HTREEITEM node = TreeView_GetRoot(view); node; node = TreeView_GetNextVisible(view, node)) {
      std::string text = NodeLabel(view, node);
      for (HTREEITEM above = node; (above = TreeView_GetParent(view, above));) text.insert(0, ".");
      shown.push_back(text);
    }
    return shown;
  }
  for (int row = 0; row < ListView_GetItemCount(view); ++row) {
    char text[MAX_PATH] = "";
    ListView_GetItemText(view, row, column, text, sizeof text);
    shown.push_back(text);
  }
  return shown;
}

// In a tree the root has no dot and its children have one, so ".main.kwl" is kept and "..w_main"
// is not. A label that itself starts with a dot would be taken for a deeper level. The rows of a
// list are the children already.
Texts AnyBrowserTest::Children() const {
  if (!isTree) return Shown();
  Texts children;
  for (const std::string& line : Shown())
    if (line.find_first_not_of('.') == 1) children.push_back(line.substr(1));
  return children;
}

Texts BrowserTest::Selection() const {
  Texts labels;
  for (const ItemPtr& item : site->SelectedItems()) labels.push_back(LabelOf(item.get()));
  return labels;
}

HRESULT BrowserTest::NavigateTo(const Thing& thing, bool expand) const {
  return browser()->NavigateTo(UB_MakeString(thing.Url()).get(), expand);
}

HRESULT BrowserTest::SetOptions(const std::string& text) const {
  return browser()->SetBrowseOptions(UB_MakeString(text).get());
}

void BrowserTest::Command(UINT id) const { SendMessageA(GetParent(control()), WM_COMMAND, id, 0); }

void BrowserTest::Fire(Event code, void* a, void* b) const { site->notifier()->Fire(nullptr, code, a, b); }

// Finds the first node with the label, but only among those visible. Without a match the test
// fails and null is returned.
HTREEITEM BrowserTest::Node(const std::string& label) const {
  HTREEITEM node = TreeView_GetRoot(control());
  while (node && NodeLabel(control(), node) != label) node = TreeView_GetNextVisible(control(), node);
  EXPECT_TRUE(node) << label;
  return node;
}

int BrowserTest::Row(const std::string& label) const {
  const Texts rows = Shown();
  EXPECT_THAT(rows, testing::Contains(label));
  // For a missing label this is the number of rows, one past the last.
  return static_cast<int>(std::ranges::find(rows, label) - rows.begin());
}

void BrowserTest::Select(const std::string& label) const {
  const LVITEMA selected{.state = LVIS_SELECTED, .stateMask = LVIS_SELECTED};
  if (isTree)
    SendPointer(control(), TVM_SELECTITEM, TVGN_CARET, Node(label));
  else
    SendPointer(control(), LVM_SETITEMSTATE, Row(label), &selected);
}

void BrowserTest::PointAt(const std::string& label) const {
  // Used for the empty label: the point becomes (304, 410) in the control, below the few rows of
  // the model.
  RECT bounds{300, 400, 320, 420};
  if (!label.empty() && isTree) {
    const HTREEITEM node = Node(label);
    // The message reads the node's handle from the start of the rectangle that it then fills. The
    // list's message likewise reads from the left field which part is wanted.
    std::memcpy(&bounds, &node, sizeof node);
    SendPointer(control(), TVM_GETITEMRECT, TRUE, &bounds);
  } else if (!label.empty()) {
    bounds.left = LVIR_LABEL;
    SendPointer(control(), LVM_GETITEMRECT, Row(label), &bounds);
  }
  POINT point{bounds.left + 4, (bounds.top + bounds.bottom) / 2};
  ClientToScreen(control(), &point);
  SetCursorPos(point.x, point.y);
}

void BrowserTest::Click(const std::string& label) const {
  PointAt(label);
  const HWND view = control();
  // The control waits for the button's release, to tell a click from a drag.
  PostMessageA(view, WM_LBUTTONUP, 0, CursorIn(view));
  SendMessageA(view, WM_LBUTTONDOWN, MK_LBUTTON, CursorIn(view));
  // Takes out the release if the control has not used it up, so that it cannot reach a later step.
  for (MSG release; PeekMessageA(&release, nullptr, WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE);)
    DispatchMessageA(&release);
}

void BrowserTest::DoubleClick(const std::string& label) const {
  PointAt(label);
  SendMessageA(control(), WM_LBUTTONDBLCLK, MK_LBUTTON, CursorIn(control()));
}

void BrowserTest::RightClick(const std::string& label) const {
  PointAt(label);
  // The notification names no item, so the cursor's place is all that tells what was clicked.
  NMHDR click;
  Notify(click, NM_RCLICK);
}

// The header may be the start of a larger structure, as in BeginDrag, whose receiver reads on
// behind it.
LRESULT BrowserTest::Notify(NMHDR& header, UINT code) const {
  header = {control(), 0, code};
  return SendPointer(GetParent(control()), WM_NOTIFY, 0, &header);
}

LRESULT BrowserTest::BeginDrag(const std::string& label) const {
  if (!isTree) {
    NMLISTVIEW drag{.iItem = Row(label)};
    return Notify(drag.hdr, LVN_BEGINDRAG);
  }
  NMTREEVIEWA drag{.itemNew = {.mask = TVIF_PARAM, .hItem = Node(label)}};
  // Fills in the node's own parameter, which the real notification would carry.
  SendPointer(control(), TVM_GETITEMA, 0, &drag.itemNew);
  return Notify(drag.hdr, TVN_BEGINDRAGA);
}

Texts BrowserTest::ContextMenu(const std::string& label, const std::string& choice) const {
  std::vector<MenuEntry> entries;
  // Must be set up before the click, which returns only when the menu has closed. The entries are
  // read while it is open, and the choice is sent afterwards as a command.
  ExpectMenu([&](PopupMenu& menu) { ReadMenu(menu.handle(), "", entries); });
  RightClick(label);

  Texts texts;
  for (const auto& [text, command] : entries) {
    texts.push_back(text);
    if (text == choice) Command(command);
  }
  if (!choice.empty()) {
    EXPECT_THAT(texts, testing::Contains(choice));
  }
  return texts;
}

HWND BrowserTest::Editor() const {
  return reinterpret_cast<HWND>(
      SendMessageA(control(), isTree ? TVM_GETEDITCONTROL : LVM_GETEDITCONTROL, 0, 0));
}

void BrowserTest::Type(const std::string& text, WPARAM closingKey) const {
  ASSERT_TRUE(Editor());
  // Replaces the whole text. Return then accepts it, and Escape gives the edit up.
  SetWindowTextA(Editor(), text.c_str());
  SendMessageA(Editor(), WM_KEYDOWN, closingKey, 0);
}
