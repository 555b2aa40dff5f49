#pragma once

#include <vector>

class CUB_View;

enum class PaneKind { Tree, List };

/// A painter's panes, each from its window's creation to its destruction. The active pane acts on commands;
/// the current tree and the current list follow each other.
class PaneRegistry {
 public:
  /// Each is null when there is none.
  CUB_View* Painter_GetActiveView() const { return active_; }
  CUB_View* current(PaneKind kind) const { return current_[static_cast<int>(kind)]; }
  CUB_View* Painter_GetTreeView() const { return current(PaneKind::Tree); }
  CUB_View* Painter_GetListView() const { return current(PaneKind::List); }
  std::size_t Painter_GetViewCount() const { return panes_.size(); }

  // A pane knows its kind, so one function serves the trees and the lists.

  /// The pane becomes current and active.
  void Painter_AddView(CUB_View& pane);
  /// The latest of the others takes the pane's places. Answers how many of its kind are left.
  std::size_t Painter_RemoveView(CUB_View& pane);

  void Painter_SetActiveView(CUB_View& pane) { active_ = &pane; }
  /// The pane becomes the current one of its kind, and the active one.
  void Painter_SetView(CUB_View& pane);

 private:
  std::vector<CUB_View*> panes_;
  CUB_View* current_[2] = {};
  CUB_View* active_ = nullptr;
};
