// Context menus and their commands, renaming, and new folders.

#include "api/command_ids.h"
#include "api/item_lookup.h"
#include "base/files.h"
#include "base/paths.h"
#include "base/string_table.h"
#include "framework/item_kinds.h"
#include "framework/options/options_dialog.h"
#include "framework/view/browser_view.h"

namespace {

// Numbers start at 2: when "New Folder" and "New Folder (2)" exist, the result is "New Folder
// (3)".
std::string UnusedFolderPath(const std::string& parent) {
  std::string path = JoinPath(parent, "New Folder");
  for (int number = 2; PathExists(path); ++number) path = JoinPath(parent, Format("New Folder (%d)", number));
  return path;
}

}  // namespace

bool CUB_BrowserView::OnRightClick(CUB_ItemSink::Scroll scroll) {
  const SinkPtr sink = SinkUnderCursor();
  if (sink) sink->Select(scroll);
  if (displaysContextMenu_ && control_) ShowContextMenu(sink ? sink->item() : nullptr);
  // True tells the control that the click was dealt with, even on empty space when a context menu
  // belongs there.
  return sink || displaysContextMenu_;
}

void CUB_BrowserView::ShowContextMenu(IUB_Item* item) {
  CUB_PopupMenu menu(traits_.menuId);
  if (item)
    BuildActionMenu(menu, item);
  else
    PrepareNavigationMenu(menu);
  menu.Track(hwnd());
}

void CUB_BrowserView::BuildActionMenu(CUB_PopupMenu& menu, IUB_Item* item) {
  std::vector<ItemPtr> items = CollectSelectedItems();
  // An action applies to the whole selection only when it holds two or more items; otherwise it
  // applies to the item the menu was opened for, even if nothing is selected.
  if (items.size() < 2) items = {item};

  // The entries loaded from the menu resource serve the navigation menu; an item's menu is built
  // from nothing.
  menu.RemoveAll();
  const HMENU showMenu = itemMenu_.InsertActions(menu, CommonActions(items));
  PrepareShowOptions(item, options_);
  if (OffersCategories(item))
    itemMenu_.BuildShowMenu(menu, showMenu, item, UB_IsWorkspaceTargetItem(services(), item), options_);
}

void CUB_BrowserView::PrepareNavigationMenu(CUB_PopupMenu& menu) {
  PrepareHistoryEntry(menu, ID_BACK, history_.GetPrevious(), IDS_BACK_TO, IDS_BACK);
  PrepareHistoryEntry(menu, ID_FORWARD, history_.GetNext(), IDS_FORWARD_TO, IDS_FORWARD);
}

void CUB_BrowserView::PrepareHistoryEntry(CUB_PopupMenu& menu, UINT command, const ItemPtr& item,
                                          UINT prefixId, UINT plainId) {
  const auto name = HistoryName(item.get());
  // Without an item to go to, the entry stays in the menu but is disabled.
  menu.EnableItem(command, static_cast<bool>(item));
  menu.SetItemText(command, name ? LoadText(prefixId) + *name : LoadText(plainId));
}

std::optional<std::string> CUB_BrowserView::HistoryName(IUB_Item* item) const {
  return UB_GetProperty(item, property::kLabel);
}

void CUB_BrowserView::OnCommand(UINT command) {
  switch (command) {
    case ID_ADD_TO_FAVORITES:
      MessageBoxA(hwnd(), "Not yet implemented", "Browser", MB_ICONINFORMATION);
      break;
    case ID_BROWSER_OPTIONS: CKL_BrowserOptionsDlg(hwnd(), options_).DoModal(); break;
    case ID_BACK: Back(); break;
    case ID_FORWARD: Forward(); break;
    case ID_UP_ONE_LEVEL: Up(); break;
    case ID_SET_ROOT: FireEvent(traits_.setRootRequested); break;
    case ID_REFRESH: RefreshAllViews(); break;
    default:
      itemMenu_.RunActionCommand(command);
      // The command is offered to both halves of the item menu. A show command works on options_,
      // and the nodes have to be read again to follow it.
      if (itemMenu_.RunShowCommand(command, options_)) Rebuild();
  }
}

HRESULT CUB_BrowserView::EditItemLabel(IUB_Item* item) {
  return Run([&] {
    // Moving the focus may rebuild the browser and drop the sink that held the item, so the item
    // is held here and its sink is looked up afresh afterwards.
    const ItemPtr held = item;
    if (!sinks_.FindSink(item)) return;
    // This ends an edit that is under way, which may rebuild the browser.
    SetFocus();
    // EditLabel makes the control ask OnBeginLabelEdit, which refuses while this is false. An edit
    // the control starts by itself is thus turned down.
    const ScopedValue allowed(labelEditAllowed_, true);
    if (const SinkPtr sink = sinks_.FindSink(item)) sink->EditLabel();
  });
}

bool CUB_BrowserView::OnBeginLabelEdit(const SinkPtr& sink) {
  if (!labelEditAllowed_ || !sink) return false;
  editedItem_ = sink->item();
  return true;
}

void CUB_BrowserView::OnEndLabelEdit(const char* newName) {
  // The edited item is forgotten whatever the outcome, so a cancelled edit, which comes with a
  // null name, leaves nothing behind for the next.
  const Location location = LocationOf(std::exchange(editedItem_, {}).get());
  const std::string path = location.path();
  const std::string_view folder = FolderOf(path);
  // The path of an entry is that of its library.
  if (!newName || !IsPlainFileName(newName) || folder.empty() || location.Has(part::kObject)) return;
  // Enter on the name as it stands renames nothing.
  if (newName == FileNameOf(path)) return;

  const std::string newPath = JoinPath(folder, newName);
  // MAX_PATH counts the terminating null, so with its value of 260 the longest path accepted has
  // 259 characters.
  if (newPath.size() >= MAX_PATH || !ConfirmRename(path, newPath)) return;
  MoveFileA(path.c_str(), newPath.c_str());
  // The tree does not take over the edited text; the label changes when the items are read again.
  RefreshAllViews();
}

HRESULT CUB_BrowserView::NewFolder(IUB_Item* item, BOOL, const char* directory) {
  return Run([&] {
    const std::string itemPath = UB_GetItemPath(item);
    // An item without a path has no place for a folder; that counts as success with nothing done.
    if (itemPath.empty()) return S_OK;
    const std::string folder = UnusedFolderPath(directory ? directory : itemPath);
    if (folder.size() >= MAX_PATH) return E_FAIL;
    if (!CreateNewFolder(folder)) return E_FAIL;

    RefreshAllViews();
    // The refresh may have replaced the sinks, so they are looked up by path. The parent is opened
    // first, because a child has no sink until its parent has been filled.
    if (const SinkPtr parent = sinks_.FindSinkByPath(itemPath)) parent->Open();
    if (const SinkPtr sink = sinks_.FindSinkByPath(folder)) {
      ClearSelection();
      sink->Select(CUB_ItemSink::Scroll::IntoView);
      EditItemLabel(sink->item());
    }
    return S_OK;
  });
}
