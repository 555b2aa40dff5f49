// What the tree makes of its control's notifications and of the environment's.

#include <algorithm>

#include "api/command_ids.h"
#include "api/item_lookup.h"
#include "base/file_kind.h"
#include "base/services.h"
#include "base/workspace_targets.h"
#include "framework/item_kinds.h"
#include "framework/tree/tree_browser.h"

namespace {

bool IsOfAnyType(IUB_Item* item, std::initializer_list<UINT> typeIds) {
  return std::ranges::any_of(typeIds, [&](UINT typeId) { return IsOfType(item, typeId); });
}

/// A double click on such an item opens it, and is no reason to read its children.
bool OpensInPainter(IUB_Item* item) {
  return IsOfAnyType(
      item, {IDS_TYPE_APPLICATION, IDS_TYPE_WINDOW, IDS_TYPE_STRUCTURE, IDS_TYPE_USER_OBJECT, IDS_TYPE_MENU,
             IDS_TYPE_RECORDPANE, IDS_TYPE_FUNCTION, IDS_TYPE_PROXY, IDS_TYPE_WORKSPACES});
}

NodePtr NodeOf(const TVITEMA& item) {
  return item.hItem ? SinkFromData<CUB_TreeNodeSink>(item.lParam) : nullptr;
}

}  // namespace

LRESULT CUB_TreeBrowser::OnControlNotify(const NMHDR& header) {
  const auto change = [&]() -> auto& { return reinterpret_cast<const NMTREEVIEWA&>(header); };
  const auto edited = [&]() -> auto& { return reinterpret_cast<const NMTVDISPINFOA&>(header).item; };
  using enum CUB_ItemSink::Scroll;

  switch (header.code) {
    case NM_CLICK: return OnLeftClick();
    case NM_DBLCLK: return OnDoubleClick();
    case NM_RCLICK: return OnRightClick(displaysContextMenu_ ? No : IntoView);
    case NM_RETURN: return OnEnter();
    case NM_SETFOCUS: FireEvent(Event::TreeFocused); return FALSE;
    case TVN_KEYDOWN: OnKeyDown(reinterpret_cast<const NMTVKEYDOWN&>(header).wVKey); return FALSE;
    case TVN_SELCHANGEDA:
      if (!clearing_) OnSelectionChanged(NodeOfTreeItem(change().itemOld.hItem), NodeOf(change().itemNew));
      return TRUE;
    case TVN_BEGINDRAGA: return OnBeginDrag(NodeOf(change().itemNew));
    case TVN_BEGINRDRAGA: return FireEvent(Event::TreeBeginRightDrag, NodeOf(change().itemNew)->item());
    case TVN_ITEMEXPANDINGA: return !clearing_ && NodeOf(change().itemNew)->Expand();
    case TVN_ITEMEXPANDEDA: NodeOf(change().itemNew)->UpdateIcons(); return TRUE;
    case TVN_DELETEITEMA: OnNodeDeleted(NodeOf(change().itemOld)); return TRUE;
    case TVN_BEGINLABELEDITA: return !OnBeginLabelEdit(NodeOf(edited()));
    case TVN_ENDLABELEDITA: OnEndLabelEdit(clearing_ ? nullptr : edited().pszText); return FALSE;
    default: return FALSE;
  }
}

void CUB_TreeBrowser::OnNodeDeleted(const NodePtr& node) {
  if (node) sinks().UnregisterSink(*node);
  if (node.get() == root_.get()) root_.reset();
}

void CUB_TreeBrowser::OnSelectionChanged(const NodePtr& previous, const NodePtr& node) {
  if (previous) previous->UpdateIcons();
  if (!node) return;
  node->UpdateIcons();
  if (dragging_) {
    selectionMovedInDrag_ = true;
    return;
  }
  FireEvent(Event::TreeSelectionChanged, node->item());
  if (node->IsShown()) FireSelectionContext(node->item());
}

// The drag that moved the selection silently is over: the list follows to where it stayed.
void CUB_TreeBrowser::OnDraggingEnded() {
  if (!std::exchange(selectionMovedInDrag_, false)) return;
  const NodePtr node = SelectedNode();
  if (!node || !node->IsSelected()) return;
  FireEvent(Event::TreeSelectionChanged, node->item());
  if (node->IsShown()) FireSelectionContext(node->item());
}

// A list that shows the selection's children takes the target from here, so a library tells its own: that of
// the target it lies under, or none when it lies in a folder.
void CUB_TreeBrowser::FireSelectionContext(IUB_Item* item) {
  const ItemPtr parent = ParentItemOf(item);
  if (UB_IsTargetItem(parent.get())) {
    IUB_Environment* environment =
        UB_QueryHostObject(FindTarget(workspace().get(), UB_GetItemPath(parent.get())).get());
    FireAtListeners(Event::TreeSelectionContext, &environment);
  } else if (!parent || UB_IsLibraryItem(item) ||
             IsOfAnyType(parent.get(),
                         {IDS_TYPE_DRIVE, IDS_TYPE_FILES, IDS_TYPE_WORKSPACES, IDS_TYPE_COMPUTER})) {
    FireAtListeners(Event::TreeSelectionContext, nullptr);
  }
}

// The two clicks answer true when the control must not go on with the node, as it would with a deleted one.

bool CUB_TreeBrowser::OnLeftClick() {
  const SinkPtr root = root_;
  const SinkPtr node = SinkUnderCursor();
  OnClick(Event::TreeClick, node);
  return root_ != root || (node && !node->IsShown());
}

bool CUB_TreeBrowser::OnDoubleClick() {
  const NodePtr node = static_cast<CUB_TreeNodeSink*>(SinkUnderCursor().get());
  if (!node || IsRestricted(node->item())) return false;
  FireEvent(Event::TreeDoubleClick, node->item());
  if (!node->IsShown()) return true;
  if (OpensInPainter(node->item())) return !node->HasChildNodes();
  node->Toggle();
  return true;
}

bool CUB_TreeBrowser::OnEnter() {
  const NodePtr node = SelectedNode();
  if (node) FireEvent(Event::TreeEnter, node->item());
  return static_cast<bool>(node);
}

bool CUB_TreeBrowser::OnBeginDrag(const NodePtr& node) {
  dragging_ = TRUE;
  const ScopeExit end([&] {
    dragging_ = FALSE;
    selectionMovedInDrag_ = false;
  });
  // A listener runs the whole drag, during which the selection follows the cursor.
  if (!FireEvent(Event::TreeBeginDrag, node->item())) return false;
  Navigate(node->url(), false);
  return true;
}

void CUB_TreeBrowser::OnKeyDown(WORD key) {
  if (key == VK_F5) FireEvent(Event::TreeRefreshKey);
  if (key != VK_DELETE) return;
  if (const auto owner = painter(); owner && owner->state().mode == kSinglePaneMode)
    SendMessageA(GetParent(hwnd()), WM_COMMAND, ID_DELETE, 0);
}

void CUB_TreeBrowser::OnEvent(Event code, void* a, void* b) {
  switch (code) {
    case Event::RefreshAllViews:
    case Event::Refresh: Refresh(); break;
    case Event::RerootForItem:
      if (sinks().FindSink(static_cast<IUB_Item*>(a))) RootAtCurrentWorkspace();
      break;
    case Event::IsRootedAtWorkspace:
      if (root_ && FindText(root_->url(), kWorkspaceEnding) != kNotFound && workspace())
        *static_cast<BOOL*>(a) = TRUE;
      break;
    case Event::HasCurrentTarget:
      if (Query<IUB_Target>(Fetch(workspace(), &IUB_Workspace::GetDefaultTarget)))
        *static_cast<BOOL*>(a) = TRUE;
      break;
    default: CUB_BrowserView::OnEvent(code, a, b);
  }
}

void CUB_TreeBrowser::RootAtCurrentWorkspace() {
  // The new workspace is selected, so that a list that follows the tree shows it too.
  if (const ItemPtr item = MakeWorkspaceItem(); item && SUCCEEDED(ReplaceRoot(item, {})) && root_)
    root_->Select(CUB_ItemSink::Scroll::IntoView);
  Painter_ResendMostRecent(painter().get());
}
