#include "painter/pane_registry.h"

#include "painter/pane/pane.h"

void PaneRegistry::Add(CUB_View& pane) {
  panes_.push_back(&pane);
  MakeCurrent(pane);
}

void PaneRegistry::Remove(CUB_View& pane) {
  std::erase(panes_, &pane);
  if (active_ == &pane) active_ = panes_.empty() ? nullptr : panes_.back();

  CUB_View*& current = current_[static_cast<int>(pane.kind())];
  if (current != &pane) return;
  current = nullptr;
  for (CUB_View* other : panes_)
    if (other->kind() == pane.kind()) current = other;
}

void PaneRegistry::MakeCurrent(CUB_View& pane) {
  current_[static_cast<int>(pane.kind())] = &pane;
  MakeActive(pane);
}
