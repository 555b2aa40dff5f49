#pragma once

#include "framework/view/browser_view.h"
#include "framework/view/item_order.h"

class CUB_TreeNodeSink;
using NodePtr = UB_InterfacePtr<CUB_TreeNodeSink>;

/// A node of the tree. It reads its children when it is first expanded.
class CUB_TreeNodeSink : public CUB_ItemSink {
 public:
  CUB_TreeNodeSink(CUB_BrowserView& browser, ItemPtr item, CUB_TreeNodeSink* parent);

  /// What the nodes of one filling share.
  struct Siblings {
    TypeRanks ranks;
    UB_InterfacePtr<IUB_ItemSinkRegistry> registry;
  };

  /// Registers the sink and gives it a node; when that fails the sink is withdrawn.
  bool InsertNode();
  bool InsertNode(const Siblings& siblings);
  bool RemoveNode();

  bool Select(Scroll scroll) override;
  void Deselect() { SetState(TVIS_SELECTED, 0); }
  bool IsSelected() const { return HasState(TVIS_SELECTED); }

  bool Expand() override;
  bool IsExpanded() const override { return filled_ && HasState(TVIS_EXPANDED); }
  void Open() override;
  /// Fills the node, or flips one that is filled. True when the control need not do so.
  bool Toggle();
  bool HasChildNodes() const;

  /// The locations from the root down to this node, which name it across a rebuild.
  std::string Branch() const;

  void EditLabel() override;
  void UpdateIcons();

  void Withdraw() override;
  HRESULT WINAPI OnItemChanged() override;

 private:
  struct Filling {
    std::vector<NodePtr> nodes;
    bool done = false;
  };

  static int CALLBACK UBTreeViewCompareFunction(LPARAM left, LPARAM right, LPARAM);

  /// Sends a message about the node; 0 when there is none.
  LRESULT SendForNode(UINT message, WPARAM wParam = 0) const;
  void SetItem(TVITEMA item);
  bool HasState(UINT state) const;
  void SetState(UINT mask, UINT state) { SetItem({.mask = TVIF_STATE, .state = state, .stateMask = mask}); }
  void SetHasChildren(bool hasChildren) { SetItem({.mask = TVIF_CHILDREN, .cChildren = hasChildren}); }

  Filling Fill();
  /// By the keys that the children read as they were inserted.
  void SortChildren();
  void AdviseItemSink(const UB_InterfacePtr<IUB_ItemSinkRegistry>& registry);
  void UnadviseItemSink();

  friend class CUB_TreeBrowser;  // It refills what was open across a rebuild.

  CUB_BrowserView& browser_;  ///< Only to be used while the sink is shown.
  HTREEITEM node_ = nullptr;
  bool filled_ = false;
  NodeKey key_;                                     ///< Read as the node is inserted.
  UB_InterfacePtr<IUB_ItemSinkRegistry> registry_;  ///< While the sink is advised.
};
