#pragma once

#include <functional>
#include <optional>

#include "host/frame/output_view.h"
#include "host/frame/toolbar.h"
#include "host/vizi90/slim_lock.h"

namespace host {

/// The frame: a toolbar, the documents, the output window below a splitter, and a status line.
class MainWindow final : public Window, public FrameObserver {
 public:
  MainWindow(std::function<void()> openPainter, std::function<void()> setUpSourceControl)
      : openPainter_(std::move(openPainter)), setUpSourceControl_(std::move(setUpSourceControl)) {}

  /// It starts hidden. Closing it ends the message loop, and leaves the window to its owner.
  void Open();
  HWND mdiClient() const { return mdiClient_; }

  void OnStatusText(const std::string& text) override;
  void OnOutputChanged(const std::string& tab) override;
  void OnShowOutput(const std::string& tab) override;
  void OnWorkspaceChanged() override { RequestCommandStates(); }
  void OnCommandEnded(HWND) override { RequestCommandStates(); }
  void OnCommandsChanged() override;
  /// F6 and Shift+F6 move the focus from pane to pane of the active document and to the output, as in
  /// Explorer; true when the message was such a key.
  bool MovesFocus(const MSG& message) const;

 private:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool OnCommand(UINT id);
  void OnMenuSelect(UINT id, UINT flags);
  void PlaceChildren();
  /// The panes of the active document from left to right, then the output when it is shown.
  std::vector<HWND> FocusStops() const;
  void ShowOutput(bool shown);
  bool isOutputShown() const;
  void DragSplitterTo(int y);
  void RequestCommandStates() { PostMessageA(hwnd(), WM_INITMENU, 0, 0); }

  /// Runs the action on the window's thread: at once when that is the caller's.
  void Invoke(std::function<void()> action);
  void RunInvoked();

  const std::function<void()> openPainter_;
  const std::function<void()> setUpSourceControl_;
  std::optional<Toolbar> toolbar_;
  HWND mdiClient_ = nullptr;
  HWND statusLine_ = nullptr;
  const std::shared_ptr<OutputView> output_ = std::make_shared<OutputView>();
  int outputHeight_ = 150;
  SlimLock lock_;
  std::vector<std::function<void()>> invoked_;
};

}  // namespace host
