/*
 * Tracks a painter's panes and finds successors when one goes.
 */
#include "painter/pane_registry.h"

#include "painter/pane/pane.h"

void PaneRegistry::Painter_AddView(CUB_View& pane) {
  panes_.push_back(&pane);
  Painter_SetView(pane);
}

std::size_t PaneRegistry::Painter_RemoveView(CUB_View& pane) {
  std::erase(panes_, &pane);
  if (active_ == &pane) active_ = panes_.empty() ? nullptr : panes_.back();

  CUB_View* latest = nullptr;
  std::size_t left = 0;
  // `panes_` keeps the order of adding, so the last match is the latest of its kind, and null
  // remains when there is none.
  for (CUB_View* other : panes_)
    if (other->kind() == pane.kind()) latest = other, ++left;
  CUB_View*& current = current_[static_cast<int>(pane.kind())];
  if (current == &pane) current = latest;
  return left;
}

void PaneRegistry::Painter_SetView(CUB_View& pane) {
  current_[static_cast<int>(pane.kind())] = &pane;
  Painter_SetActiveView(pane);
}
