/*
 * Keeps a tree control filled from one root item. ShowNewRoot wraps the item in a sink, holds it
 * in root_ and inserts its node; deeper nodes come from CUB_TreeNodeSink::Fill as branches open.
 * Each tree item carries its sink in lParam, which leads from a handle, the caret or a hit test
 * back to the item. A rebuild makes new sinks, so open branches and the selection are found again
 * by location, not by pointer or handle.
 */
#include "framework/tree/tree_browser.h"

#include "api/command_ids.h"
#include "api/item_creators.h"
#include "base/file_kind.h"
#include "base/files.h"
#include "base/host_string.h"
#include "base/messages.h"
#include "base/services.h"
#include "framework/item_kinds.h"
#include "platform/vm_dialogs.h"
#include "resources/framework/framework_ids.h"

namespace {

/// Nothing while no workspace is open.
std::optional<std::string> CurrentWorkspaceName() {
  const auto workspace = GetService<IUB_Workspace>(sys_GetEnvironment()->services);
  return OptionalText(Fetch(Query<IUB_WorkspaceInfo>(workspace), &IUB_WorkspaceInfo::GetDisplayName));
}

// Compares labels without regard to case. While "Orders" is open, a workspace item labelled
// "Sales" is outdated and "orders" is not; with none open, the label has to be the
// IDS_NO_WORKSPACE text.
bool IsOutdatedWorkspace(IUB_Item* item) {
  return UB_IsWorkspaceItem(item) &&
         !EqualsNoCase(LabelOf(item), CurrentWorkspaceName().value_or(LoadText(IDS_NO_WORKSPACE)));
}

}  // namespace

const CUB_BrowserView::Traits CUB_TreeBrowser::kTraits = {
    .browserType = "Tree",
    .controlClass = kTreeViewClass,
    .controlStyle = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS | TVS_SHOWSELALWAYS,
    .setImageList = TVM_SETIMAGELIST,
    .itemImages = TVSIL_NORMAL,
    .stateImages = TVSIL_STATE,
    .skipsFirstStateImage = true,
    .filtersFiles = false,
    .menuId = IDR_TREE_MENU,
    .setRootRequested = Event::TreeSetRootRequested,
};

CUB_TreeBrowser::CUB_TreeBrowser(IUB_ServiceContainer* services) : CUB_BrowserView(services, kTraits) {}

void CUB_TreeBrowser::Detach() {
  Broadcast(services(), Event::BrowserClosing, static_cast<IUB_Browser*>(this));
  CUB_BrowserView::Detach();
}

void CUB_TreeBrowser::ShowNewRoot(const ItemPtr& item, RootMode mode) {
  const ItemPtr replacement = IsOutdatedWorkspace(item.get()) ? MakeWorkspaceItem() : nullptr;
  // The local holder keeps the sink alive through the calls below, even if one of them makes the
  // browser drop root_.
  const auto root = Make<CUB_TreeNodeSink>(*this, replacement ? replacement : item, nullptr);
  root_ = root;
  if (!Guarded(false, [&] { return root->InsertNode(); })) {
    ClearAll();
    throw ResultError(E_FAIL);
  }
  if (mode.expand) root->Expand();
  if (mode.notify) FireEvent(Event::TreeRootShown);
}

ItemPtr CUB_TreeBrowser::MakeWorkspaceItem() const {
  const auto name = CurrentWorkspaceName();
  const Location location(kFileService,
                          name ? *name + '.' + std::string(kWorkspaceExtension) : LoadText(IDS_NO_WORKSPACE));
  ItemPtr item;
  UB_CreateWorkspaceItem(services(), UB_MakeString(location.Url()).get(), IUB_Item::kIid, item.putVoid());
  return item;
}

// A listener to the event may already have shown another root. The old sink is then no longer
// shown, and clearing would wipe out the new tree.
bool CUB_TreeBrowser::RemoveItemNode(CUB_ItemSink& sink) {
  if (&sink != root_.get()) return static_cast<CUB_TreeNodeSink&>(sink).RemoveNode();
  FireEvent(Event::TreeRootRemoved, sink.item());
  if (sink.IsShown()) ClearAll();
  return true;
}

void CUB_TreeBrowser::ClearAll() {
  // Deleting the nodes makes the control send notifications. While this is set, OnControlNotify
  // ignores selection changes, refuses expansion and ends a label edit without a name, so none of
  // them acts on a half-cleared tree.
  const ScopedValue clearing(clearing_, true);
  Send(TVM_DELETEITEM, 0, TVI_ROOT);
  // OnNodeDeleted has usually done this; it still matters for a root that never got a node.
  root_.reset();
}

void CUB_TreeBrowser::Rebuild() {
  if (!root_) return;
  const NodePtr selected = SelectedNode();
  // Has to come before ReplaceRoot, which discards the sinks that know what is open. The new root
  // is shown unexpanded, so a root the user had closed stays closed.
  const NoCaseSet openBranches = CollectExpanded();
  {
    const RedrawLock lock(control());
    ReplaceRoot(rootItem(), {.expand = false, .notify = false});
    if (const NodePtr root = static_cast<CUB_TreeNodeSink*>(root_.get()))
      ReexpandCollected(root, openBranches);
  }
  // The old sink has lost its node but still knows its URL, which is enough to find its successor.
  if (selected) Navigate(selected->url(), false);
  if (control()) UpdateWindow(control());
}

NoCaseSet CUB_TreeBrowser::CollectExpanded() {
  NoCaseSet branches;
  for (const SinkPtr& sink : sinks().All())
    if (sink->IsExpanded()) branches.insert(static_cast<CUB_TreeNodeSink&>(*sink).Branch());
  return branches;
}

void CUB_TreeBrowser::ReexpandCollected(const NodePtr& node, const NoCaseSet& branches) {
  // A node that already has children is left alone, since Fill would insert them a second time.
  if (!branches.contains(node->Branch()) || node->HasChildNodes()) return;
  for (const NodePtr& child : node->Fill().nodes) ReexpandCollected(child, branches);
}

NodePtr CUB_TreeBrowser::NodeOfTreeItem(HTREEITEM handle) const {
  TVITEMA item{.mask = TVIF_PARAM, .hItem = handle};
  return handle && Send(TVM_GETITEMA, 0, &item) ? SinkFromData<CUB_TreeNodeSink>(item.lParam) : nullptr;
}

NodePtr CUB_TreeBrowser::SelectedNode() const {
  return NodeOfTreeItem(reinterpret_cast<HTREEITEM>(Send(TVM_GETNEXTITEM, TVGN_CARET)));
}

std::vector<ItemPtr> CUB_TreeBrowser::CollectSelectedItems() const {
  const NodePtr node = SelectedNode();
  // The caret stays on a node after ClearSelection has taken its highlight, so the caret alone
  // does not mean that something is selected.
  if (!node || !node->IsSelected()) return {};
  return {node->item()};
}

HRESULT CUB_TreeBrowser::ClearSelection() {
  if (const NodePtr node = SelectedNode()) node->Deselect();
  return S_OK;
}

CUB_BrowserView::Hit CUB_TreeBrowser::HitTestPoint(POINT point) const {
  TVHITTESTINFO hit{.pt = point};
  Send(TVM_HITTEST, 0, &hit);
  // The flag test covers the icon, the label and the state image. A point on the expand button or
  // right of the label still yields the node, but does not count as on the item.
  return {NodeOfTreeItem(hit.hItem), hit.flags, (hit.flags & TVHT_ONITEM) != 0};
}

void CUB_TreeBrowser::OnCommand(UINT command) {
  if (command != ID_SET_AS_ROOT)
    CUB_BrowserView::OnCommand(command);
  else if (const NodePtr node = SelectedNode())
    ShowRoot(node->item(), {});
}

std::optional<std::string> CUB_TreeBrowser::HistoryName(IUB_Item* item) const {
  return UB_IsWorkspaceItem(item) ? LoadText(IDS_CURRENT_WORKSPACE) : CUB_BrowserView::HistoryName(item);
}

bool CUB_TreeBrowser::OffersCategories(IUB_Item* item) const { return !LocationOf(item).Has(part::kObject); }

bool CUB_TreeBrowser::ConfirmRename(const std::string& path, const std::string& newPath) {
  // Another case of the same name is that file itself.
  if (!PathExists(newPath) || IsSameFile(path, newPath)) return true;
  ShowMessage(sys_GetEnvironment(), nullptr, LoadText(IDS_LIBRARY), kWarning, IDS_RENAME_NAME_EXISTS, path);
  return false;
}

HRESULT WINAPI KL_CreateTreeBrowser(IUB_ServiceContainer* services, REFIID iid, HWND parent, void** browser) {
  return CUB_BrowserView::CreateBrowser<CUB_TreeBrowser>(services, iid, parent, browser);
}
