#pragma once

#include "base/services.h"
#include "painter/pane/pane.h"

/// Has every view of the environment read what it shows again, or else the painter's own panes.
inline void View_RefreshAllViews(CUB_View& pane) {
  if (GetService<IUB_NotifyService>(pane.services()))
    Broadcast(pane.services(), Event::RefreshAllViews);
  else
    pane.painter().RefreshPanes();
}
