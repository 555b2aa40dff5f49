/*
 * Ties one item to one node of the tree control and loads its children on demand. InsertNode
 * registers the sink, reads the item's properties and creates the node; Fill does the same for the
 * children, then sorts and expands them. Messages to the control go out only while node_ is set,
 * and Withdraw clears it, so a sink that outlives its node stays usable as a plain record of its
 * item. The node's lParam is a bare pointer to the sink, which the sort callback relies on.
 */
#include "framework/tree/tree_node_sink.h"

#include "base/services.h"
#include "framework/item_kinds.h"

CUB_TreeNodeSink::CUB_TreeNodeSink(CUB_BrowserView& browser, ItemPtr item, CUB_TreeNodeSink* parent)
    : CUB_ItemSink(std::move(item), parent), browser_(browser) {}

bool CUB_TreeNodeSink::InsertNode() {
  return InsertNode({.registry = GetService<IUB_ItemSinkRegistry>(browser_.services())});
}

bool CUB_TreeNodeSink::InsertNode(const Siblings& siblings) {
  // Covers the early return, an exception and a refusal by the control alike: whenever no node
  // came about, the registration below is undone.
  const ScopeExit withdrawOnFailure([&] {
    if (!node_) browser_.sinks().UnregisterSink(*this);
  });
  // First, since the item may ask the browsers where it is shown.
  browser_.sinks().RegisterSink(this);

  key_ = NodeKey::Of(item(), siblings.ranks);
  std::string label = browser_.DisplayLabel(item());
  const int image = UB_GetIntProperty(item(), property::kImageIndex).value_or(I_IMAGENONE);
  const bool hasChildren = FetchValue(item(), &IUB_Item::HasChildren);
  const auto* parent = static_cast<const CUB_TreeNodeSink*>(GetParentSink());
  TVINSERTSTRUCTA insertion{.hInsertAfter = TVI_LAST};
  insertion.item = {
      .mask = TVIF_TEXT | TVIF_PARAM | TVIF_STATE | TVIF_CHILDREN | TVIF_IMAGE | TVIF_SELECTEDIMAGE,
      .state = browser_.StateImageBits(item()),
      .stateMask = TVIS_STATEIMAGEMASK,
      .pszText = label.data(),
      .iImage = image,
      .iSelectedImage = UB_GetIntProperty(item(), property::kSelectedImageIndex).value_or(image),
      .cChildren = hasChildren,
      .lParam = reinterpret_cast<LPARAM>(this)};
  // Reading the properties above calls into the item, and this sink or its parent may be withdrawn
  // meanwhile. A withdrawn parent has a null node_, which the control would take for the root
  // level.
  if (!IsShown() || (parent && !parent->node_)) return false;

  insertion.hParent = parent ? parent->node_ : TVI_ROOT;
  node_ = reinterpret_cast<HTREEITEM>(browser_.Send(TVM_INSERTITEMA, 0, &insertion));
  if (node_ && hasChildren && !key_.isDrive) AdviseItemSink(siblings.registry);
  return node_ != nullptr;
}

bool CUB_TreeNodeSink::RemoveNode() { return SendForNode(TVM_DELETEITEM) != 0; }

void CUB_TreeNodeSink::AdviseItemSink(const UB_InterfacePtr<IUB_ItemSinkRegistry>& registry) {
  // The registry is kept only after a successful Advise, so Unadvise is called just for a sink
  // that was advised.
  if (registry && SUCCEEDED(registry->Advise(this))) registry_ = registry;
}

void CUB_TreeNodeSink::UnadviseItemSink() {
  // The member is emptied before the call, so a second or nested withdrawal finds nothing to undo.
  if (const auto registry = std::exchange(registry_, {})) registry->Unadvise(this);
}

void CUB_TreeNodeSink::Withdraw() {
  CUB_ItemSink::Withdraw();
  node_ = nullptr;
  UnadviseItemSink();
}

HRESULT CUB_TreeNodeSink::OnItemChanged() {
  return Guarded([&] {
    // A change may be reported after the sink was withdrawn, when browser_ must no longer be used.
    if (IsShown()) SetHasChildren(HasExpandableChildren(item(), browser_.options()));
  });
}

LRESULT CUB_TreeNodeSink::SendForNode(UINT message, WPARAM wParam) const {
  return node_ ? browser_.Send(message, wParam, node_) : 0;
}

void CUB_TreeNodeSink::SetItem(TVITEMA item) {
  item.hItem = node_;
  if (node_) browser_.Send(TVM_SETITEMA, 0, &item);
}

bool CUB_TreeNodeSink::HasState(UINT state) const {
  return node_ && (browser_.Send(TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(node_), state) & state);
}

bool CUB_TreeNodeSink::HasChildNodes() const { return filled_ && SendForNode(TVM_GETNEXTITEM, TVGN_CHILD); }

bool CUB_TreeNodeSink::Select(Scroll scroll) {
  if (!node_) return false;
  // The control would also scroll sideways to the end of a long label, cutting off the start of the others;
  // only the user moves the tree sideways.
  const int across = GetScrollPos(browser_.control(), SB_HORZ);
  // A deselected node still has the caret, and the control would see nothing to do.
  if (browser_.Send(TVM_GETNEXTITEM, TVGN_CARET) == reinterpret_cast<LRESULT>(node_))
    SetState(TVIS_SELECTED, TVIS_SELECTED);
  else
    SendForNode(TVM_SELECTITEM, TVGN_CARET);
  if (scroll == Scroll::IntoView) SendForNode(TVM_ENSUREVISIBLE);
  if (GetScrollPos(browser_.control(), SB_HORZ) != across)
    browser_.Send(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, across));
  return true;
}

void CUB_TreeNodeSink::EditLabel() { SendForNode(TVM_EDITLABELA); }

// The selected image goes before the expanded one, and that before the plain one. An expanded,
// selected node with no selected image, expanded image 5 and plain image 4 gets 5. Both image
// fields take the same index, so the control's own idea of the selection changes nothing.
void CUB_TreeNodeSink::UpdateIcons() {
  std::optional<int> image;
  if (IsSelected()) image = UB_GetIntProperty(item(), property::kSelectedImageIndex);
  if (!image && IsExpanded()) image = UB_GetIntProperty(item(), property::kExpandedImageIndex);
  if (!image) image = UB_GetIntProperty(item(), property::kImageIndex);
  const int index = image.value_or(I_IMAGENONE);
  SetItem({.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE, .iImage = index, .iSelectedImage = index});
}

// The answer goes back to the control as it is about to expand or collapse the node. True stops
// it, since Fill has expanded the node already; false for a node with children lets it go on.
bool CUB_TreeNodeSink::Expand() { return !HasChildNodes() && Fill().done; }

// Never closes a node: Toggle is reached only when the node is closed or has no child nodes yet.
void CUB_TreeNodeSink::Open() {
  if (!IsExpanded() || !HasChildNodes()) Toggle();
}

bool CUB_TreeNodeSink::Toggle() {
  if (!HasChildNodes()) return Fill().done;
  const bool toggled = SendForNode(TVM_EXPAND, TVE_TOGGLE) != 0;
  UpdateIcons();
  return toggled;
}

CUB_TreeNodeSink::Filling CUB_TreeNodeSink::Fill() {
  if (!node_) return {};
  const WaitCursor wait;
  const ShownChildren children = browser_.ReadChildren(item());

  Filling filling{.done = children.complete};
  // Must be set before TVM_EXPAND below. The first expansion notifies the browser, which calls
  // Expand again; HasChildNodes has to be true by then, or the children would be read and inserted
  // twice.
  filled_ = true;
  const Siblings siblings{.registry = GetService<IUB_ItemSinkRegistry>(browser_.services())};
  browser_.sinks().Reserve(children.items.size());
  filling.nodes.reserve(children.items.size());
  for (const ItemPtr& child : children.items) {
    NodePtr node = Make<CUB_TreeNodeSink>(browser_, child, this);
    if (node->InsertNode(siblings))
      filling.nodes.push_back(std::move(node));
    else
      filling.done = false;
  }

  // Taking the button away keeps the user from opening an empty node. The result can still be
  // done, as when a complete reading found no children.
  if (filling.nodes.empty()) {
    SetHasChildren(false);
    return filling;
  }
  if (!UB_IsLibraryItem(item()) && !browser_.KeepsChildOrder(item())) SortChildren();
  // With three children of which one could not be inserted, the other two stay in the tree but the
  // node is not expanded here, and the caller gets false.
  if (filling.done) filling.done = SendForNode(TVM_EXPAND, TVE_EXPAND) != 0;
  UpdateIcons();
  return filling;
}

void CUB_TreeNodeSink::SortChildren() {
  const TVSORTCB sort{.hParent = node_, .lpfnCompare = UBTreeViewCompareFunction};
  if (node_) browser_.Send(TVM_SORTCHILDRENCB, 0, &sort);
}

// The control passes the lParam of two siblings, so the cast must name the type whose pointer
// InsertNode stored. Comparing the stored keys spares asking the items during the sort.
int CALLBACK CUB_TreeNodeSink::UBTreeViewCompareFunction(LPARAM left, LPARAM right, LPARAM) {
  return CompareNodes(reinterpret_cast<const CUB_TreeNodeSink*>(left)->key_,
                      reinterpret_cast<const CUB_TreeNodeSink*>(right)->key_);
}

// Runs from this node up to the root: C below B below A gives "C\nB\nA\n". The same item shown in
// two places thus has two names.
std::string CUB_TreeNodeSink::Branch() const {
  std::string branch;
  for (const CUB_ItemSink* node = this; node; node = node->GetParentSink()) branch += node->url() + '\n';
  return branch;
}
