#pragma once

#include <set>

#include "base/handles.h"
#include "platform/environment.h"

namespace host {

/// The environment's part of the frame window: its menu, its title and its keys.
class Frame {
 public:
  /// Makes a hidden frame when it is given none.
  Frame(HWND window, HWND mdiClient);
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;
  ~Frame() { End(); }

  void End();

  HWND window() const { return window_; }
  HWND mdiClient() const { return mdiClient_; }

  /// Null for the menu of a frame with no document.
  void ShowMenu(HMENU menu);
  /// Empty for none.
  void ShowWorkspaceName(std::string_view name);

  std::set<HWND> modelessDialogs;
  /// While a refresh of the library painters is posted and not yet made.
  bool refreshesPainters = false;
  /// From the end of a status refresh after which the painters listed their items anew, until the end of the
  /// next one, which that listing queues.
  bool awaitsRelistRefresh = false;

 private:
  WindowHandle hidden_;
  HWND window_;
  HWND mdiClient_;
  MenuHandle menu_;
};

}  // namespace host
