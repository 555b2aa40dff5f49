#pragma once

#include "framework/tree/tree_node_sink.h"

/// Shows one root item and, as they are opened, the items below it.
class CUB_TreeBrowser : public CUB_BrowserView {
 public:
  explicit CUB_TreeBrowser(IUB_ServiceContainer* services);

  HRESULT WINAPI ClearSelection() override;

 private:
  void OnControlCreated() override { UsePainterFont(); }
  void Detach() override;

  void ShowNewRoot(const ItemPtr& item, RootMode mode) override;
  bool RemoveItemNode(CUB_ItemSink& sink) override;
  void ClearAll() override;
  void Rebuild() override;
  std::vector<ItemPtr> CollectSelectedItems() const override;
  Hit HitTestPoint(POINT point) const override;

  void OnCommand(UINT command) override;
  std::optional<std::string> HistoryName(IUB_Item* item) const override;
  bool OffersCategories(IUB_Item* item) const override;
  bool ConfirmRename(const std::string& path, const std::string& newPath) override;

  /// The branches that are open, each named by the locations from the root down.
  NoCaseSet CollectExpanded();
  /// Opens the node if it is one of the branches, and likewise its children.
  void ReexpandCollected(const NodePtr& node, const NoCaseSet& branches);
  NodePtr NodeOfTreeItem(HTREEITEM handle) const;
  /// The node with the caret.
  NodePtr SelectedNode() const;
  /// The item that stands for the environment's workspace, or for its absence; empty when it cannot be made.
  ItemPtr MakeWorkspaceItem() const;

  LRESULT OnControlNotify(const NMHDR& header) override;
  void OnSelectionChanged(const NodePtr& previous, const NodePtr& node);
  void FireSelectionContext(IUB_Item* item);
  bool OnLeftClick();
  bool OnDoubleClick();
  bool OnEnter();
  bool OnBeginDrag(const NodePtr& node);
  void OnKeyDown(WORD key);
  void OnNodeDeleted(const NodePtr& node);
  void OnDraggingEnded() override;

  void OnEvent(Event code, void* a, void* b) override;
  void RootAtCurrentWorkspace();

  static const Traits kTraits;

  bool clearing_ = false;
  /// The selection followed a drag's pointer without a word.
  bool selectionMovedInDrag_ = false;
};
