#include "tests/support/pane_driver.h"

#include <cstring>
#include <stdexcept>

#include "base/controls.h"
#include "base/text.h"
#include "platform/vm_dialogs.h"
#include "tests/support/frame.h"
#include "tests/support/user.h"
#include "tests/support/waiting.h"

namespace support {
namespace {

constexpr int kEveryRow = -1;
constexpr int kLongestText = 1024;

bool Matches(std::string_view label, const std::string& wanted) {
  return EqualsNoCase(label, wanted) || StartsWithNoCase(label, wanted + " (");
}

std::runtime_error NotAmong(const std::string& wanted, const Texts& texts) {
  std::string message = "There is no \"" + wanted + "\" among:";
  for (const std::string& text : texts) message += " \"" + text + '"';
  return std::runtime_error(message);
}

std::string NodeLabel(HWND tree, HTREEITEM node) {
  std::string label(kLongestText, '\0');
  TVITEMA item{.mask = TVIF_TEXT, .hItem = node, .pszText = label.data(), .cchTextMax = kLongestText};
  SendPointer(tree, TVM_GETITEMA, 0, &item);
  return label.c_str();
}

/// Opens the node.
std::vector<HTREEITEM> ChildNodes(HWND tree, HTREEITEM node) {
  SendPointer(tree, TVM_EXPAND, TVE_EXPAND, node);
  std::vector<HTREEITEM> children;
  for (HTREEITEM child = TreeView_GetChild(tree, node); child; child = TreeView_GetNextSibling(tree, child))
    children.push_back(child);
  return children;
}

Texts NodeLabels(HWND tree, const std::vector<HTREEITEM>& nodes) {
  Texts labels;
  for (const HTREEITEM node : nodes) labels.push_back(NodeLabel(tree, node));
  return labels;
}

int IndexOf(const Texts& labels, const std::string& wanted) {
  const auto found = std::ranges::find_if(labels, [&](const auto& label) { return Matches(label, wanted); });
  if (found == labels.end()) throw NotAmong(wanted, labels);
  return static_cast<int>(found - labels.begin());
}

}  // namespace

std::vector<MenuLine> LinesOfMenu(HMENU menu) {
  std::vector<MenuLine> lines;
  int position = 0;
  for (const std::string& label : PopupMenu(menu).Labels()) {
    MENUITEMINFOA item{.cbSize = sizeof item, .fMask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU};
    GetMenuItemInfoA(menu, position++, TRUE, &item);
    std::string text = ((item.fState & MFS_CHECKED) ? "+" : "") + label;
    if ((item.fState & MFS_GRAYED) && label != "-") text = '(' + text + ')';
    if (!item.hSubMenu) {
      lines.push_back({text, item.wID});
      continue;
    }
    for (const MenuLine& line : LinesOfMenu(item.hSubMenu))
      lines.push_back({text + '/' + line.text, line.command});
  }
  return lines;
}

PaneDriver::PaneDriver(HWND control) : control_(control) {
  std::string className(MAX_PATH, '\0');
  GetClassNameA(control, className.data(), MAX_PATH);
  isTree_ = EqualsNoCase(className.c_str(), kTreeViewClass);
}

std::string PaneDriver::Title() const {
  // The control lies in its browser, that in the pane, and the pane in its frame.
  return WindowText(GetParent(GetParent(GetParent(control_))));
}

Texts PaneDriver::Rows(int column) const {
  Texts rows;
  for (int row = 0; row < ListView_GetItemCount(control_); ++row) {
    std::string text(kLongestText, '\0');
    ListView_GetItemText(control_, row, column, text.data(), kLongestText);
    rows.push_back(text.c_str());
  }
  return rows;
}

Texts PaneDriver::Columns() const {
  Texts labels;
  for (;;) {
    std::string text(kLongestText, '\0');
    LVCOLUMNA column{.mask = LVCF_TEXT, .pszText = text.data(), .cchTextMax = kLongestText};
    if (!SendPointer(control_, LVM_GETCOLUMNA, labels.size(), &column)) return labels;
    labels.push_back(text.c_str());
  }
}

Texts PaneDriver::Children(const std::string& name) const {
  return NodeLabels(control_, ChildNodes(control_, Node(name)));
}

Texts PaneDriver::Selection() const {
  if (isTree_) {
    // What is highlighted: the caret may stay on a node that no longer shows as selected.
    const HTREEITEM node = TreeView_GetSelection(control_);
    const bool highlighted = node && (TreeView_GetItemState(control_, node, TVIS_SELECTED) & TVIS_SELECTED);
    return highlighted ? Texts{NodeLabel(control_, node)} : Texts();
  }
  const Texts rows = Rows();
  Texts selected;
  for (int row = kEveryRow; (row = ListView_GetNextItem(control_, row, LVNI_SELECTED)) >= 0;)
    selected.push_back(rows[row]);
  return selected;
}

int PaneDriver::StateImage(const std::string& name) const {
  const LRESULT bits = isTree_ ? SendMessageA(control_, TVM_GETITEMSTATE,
                                              reinterpret_cast<WPARAM>(Node(name)), TVIS_STATEIMAGEMASK)
                               : SendMessageA(control_, LVM_GETITEMSTATE, Row(name), LVIS_STATEIMAGEMASK);
  return static_cast<int>((bits & LVIS_STATEIMAGEMASK) / INDEXTOSTATEIMAGEMASK(1));
}

POINT PaneDriver::PointOn(const std::string& name) const {
  RECT bounds{.left = LVIR_LABEL};
  if (isTree_) {
    const HTREEITEM node = Node(name);
    SendPointer(control_, TVM_ENSUREVISIBLE, 0, node);
    std::memcpy(&bounds, &node, sizeof node);
    SendPointer(control_, TVM_GETITEMRECT, TRUE, &bounds);
  } else {
    const int row = Row(name);
    SendMessageA(control_, LVM_ENSUREVISIBLE, row, FALSE);
    SendPointer(control_, LVM_GETITEMRECT, row, &bounds);
  }
  POINT point{bounds.left + 4, (bounds.top + bounds.bottom) / 2};
  ClientToScreen(control_, &point);
  return point;
}

POINT PaneDriver::PointBeside() const {
  RECT client{};
  GetClientRect(control_, &client);
  POINT point{client.right - 4, client.bottom - 4};
  ClientToScreen(control_, &point);
  return point;
}

void PaneDriver::Focus() const {
  SetFocus(control_);
  PumpMessages();
}

void PaneDriver::Select(const std::string& name) const {
  if (!isTree_) return SelectRows({name});
  Focus();
  SendPointer(control_, TVM_SELECTITEM, TVGN_CARET, Node(name));
  PumpMessages();
}

void PaneDriver::SelectRows(const Texts& labels) const {
  Focus();
  SetRowState(kEveryRow, 0);
  const Texts rows = Rows();
  for (const std::string& label : labels) SetRowState(IndexOf(rows, label), LVIS_SELECTED);
  PumpMessages();
}

void PaneDriver::ClearSelection() const {
  if (isTree_) SendPointer(control_, TVM_SELECTITEM, TVGN_CARET, nullptr);
  isTree_ ? Focus() : SelectRows({});
}

void PaneDriver::DoubleClick(const std::string& name) const {
  Select(name);
  POINT point = PointOn(name);
  SetCursorPos(point.x, point.y);
  ScreenToClient(control_, &point);
  SendMessageA(control_, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(point.x, point.y));
  PumpMessages();
}

Texts PaneDriver::SortArrows() const {
  const HWND header = ListView_GetHeader(control_);
  Texts arrows;
  for (int index = 0, count = Header_GetItemCount(header); index < count; ++index) {
    HDITEMA item{.mask = HDI_FORMAT};
    Header_GetItem(header, index, &item);
    arrows.push_back(item.fmt & HDF_SORTUP ? "^" : item.fmt & HDF_SORTDOWN ? "v" : "");
  }
  return arrows;
}

void PaneDriver::DragColumnEdge(int column, int distance) const {
  const HWND header = ListView_GetHeader(control_);
  RECT bounds{};
  Header_GetItemRect(header, column, &bounds);
  const int y = (bounds.top + bounds.bottom) / 2;
  SendMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(bounds.right - 1, y));
  SendMessageA(header, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(bounds.right - 1 + distance, y));
  SendMessageA(header, WM_LBUTTONUP, 0, MAKELPARAM(bounds.right - 1 + distance, y));
  PumpMessages();
}

int PaneDriver::ColumnWidth(int column) const { return ListView_GetColumnWidth(control_, column); }

int PaneDriver::HeaderTextWidth(int column) const {
  return ListView_GetStringWidth(control_, Columns().at(column).c_str());
}

int PaneDriver::WidestText(int column) const {
  int widest = 0;
  for (const std::string& text : Rows(column))
    widest = std::max(widest, ListView_GetStringWidth(control_, text.c_str()));
  return widest;
}

void PaneDriver::ClickColumn(int column) const {
  NMLISTVIEW click{.iItem = kEveryRow, .iSubItem = column};
  Notify(click.hdr, LVN_COLUMNCLICK);
}

Texts PaneDriver::ContextMenu(const std::string& name) const {
  IncludeInSelection(name);
  return UseMenuAt(PointOn(name), {});
}

void PaneDriver::Choose(const std::string& name, const std::string& line) const {
  IncludeInSelection(name);
  UseMenuAt(PointOn(name), line);
}

void PaneDriver::ChooseBeside(const std::string& line) const {
  Focus();
  UseMenuAt(PointBeside(), line);
}

void PaneDriver::Drag(const std::string& name, POINT to, WPARAM keys) const {
  const bool withRightButton = keys & MK_RBUTTON;
  if (isTree_) {
    Focus();
    NMTREEVIEWA drag{.itemNew = {.mask = TVIF_PARAM, .hItem = Node(name)}};
    SendPointer(control_, TVM_GETITEMA, 0, &drag.itemNew);
    QueueDrop(to, keys);
    Notify(drag.hdr, withRightButton ? TVN_BEGINRDRAGA : TVN_BEGINDRAGA);
  } else {
    IncludeInSelection(name);
    NMLISTVIEW drag{.iItem = Row(name)};
    QueueDrop(to, keys);
    Notify(drag.hdr, withRightButton ? LVN_BEGINRDRAG : LVN_BEGINDRAG);
  }
}

HTREEITEM PaneDriver::Node(const std::string& name) const {
  HTREEITEM node = TreeView_GetRoot(control_);
  for (const std::string_view label : Split(name, '/')) {
    const std::vector<HTREEITEM> children = ChildNodes(control_, node);
    node = children[IndexOf(NodeLabels(control_, children), std::string(label))];
  }
  return node;
}

int PaneDriver::Row(const std::string& label) const { return IndexOf(Rows(), label); }

void PaneDriver::IncludeInSelection(const std::string& name) const {
  if (isTree_ || !ListView_GetItemState(control_, Row(name), LVIS_SELECTED)) return Select(name);
  Focus();
}

void PaneDriver::SetRowState(int row, UINT state) const {
  const LVITEMA item{.state = state, .stateMask = LVIS_SELECTED};
  SendPointer(control_, LVM_SETITEMSTATE, row, &item);
}

void PaneDriver::Notify(NMHDR& header, UINT code) const {
  header = {control_, 0, code};
  SendPointer(GetParent(control_), WM_NOTIFY, 0, &header);
  PumpMessages();
}

Texts PaneDriver::UseMenuAt(POINT point, const std::string& choice) const {
  std::vector<MenuLine> lines;
  ExpectMenu([&](PopupMenu& menu) { lines = LinesOfMenu(menu.handle()); });
  SetCursorPos(point.x, point.y);
  NMHDR click;
  Notify(click, NM_RCLICK);

  Texts texts;
  for (const MenuLine& line : lines) texts.push_back(line.text);
  if (choice.empty()) return texts;
  const auto chosen = std::ranges::find(lines, choice, &MenuLine::text);
  if (chosen == lines.end()) throw NotAmong(choice, texts);
  PostMessageA(GetParent(control_), WM_COMMAND, chosen->command, 0);
  PumpMessages();
  return texts;
}

}  // namespace support
