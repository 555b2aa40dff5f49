#pragma once

#include <vector>

class CUB_View;

enum class PaneKind { Tree, List };

/// A painter's panes, each from its window's creation to its destruction. The active pane acts on commands;
/// the current tree and the current list follow each other.
class PaneRegistry {
 public:
  /// Null when there is none.
  CUB_View* active() const { return active_; }
  CUB_View* current(PaneKind kind) const { return current_[static_cast<int>(kind)]; }

  /// The pane becomes current and active.
  void Add(CUB_View& pane);
  /// The latest of the others takes its place.
  void Remove(CUB_View& pane);

  void MakeActive(CUB_View& pane) { active_ = &pane; }
  /// Also makes it active.
  void MakeCurrent(CUB_View& pane);

 private:
  std::vector<CUB_View*> panes_;
  CUB_View* current_[2] = {};
  CUB_View* active_ = nullptr;
};
