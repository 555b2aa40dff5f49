#pragma once

#include "base/interface_ptr.h"
#include "host/windows/window.h"
#include "platform/painter_frame.h"

namespace host {

/// A view below a caption. The caption's button, or WM_CLOSE, closes a pane that is not the last.
class PaneWindow final : public Window {
 public:
  /// Throws when the factory does not make the view.
  static std::shared_ptr<PaneWindow> Open(HWND painter, IUB_ViewFactory& factory,
                                          const std::string& viewClass);

  /// Empty once the view's window is gone.
  UB_InterfacePtr<IUB_View> view() const { return view_; }
  bool isActive() const;
  void SetClosable(bool closable);

  std::string viewClass;
  double share = 1;  ///< Of the width, relative to the other panes'.

 private:
  friend class PaneFrame;

  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PlaceView();
  void Paint();
  void Close();
  void RedrawCaption();
  RECT caption() const;
  RECT closeButton() const;

  UB_InterfacePtr<IUB_View> view_;
  std::string label_;  ///< The title is the window's text.
  bool closable_ = false;
};

}  // namespace host
