#pragma once

#include <vector>

#include "base/handles.h"
#include "host/windows/window.h"

namespace host {

/// A child of the MDI client. One window fills it, and the frame shows its menu while it is active.
class Document : public Window {
 public:
  /// Null when there is none.
  static Document* Active();
  /// The one in front first.
  static std::vector<std::shared_ptr<Document>> All();

  HWND content() const { return GetWindow(hwnd(), GW_CHILD); }
  HMENU menu() const { return menu_.get(); }
  virtual HACCEL accelerators() const { return nullptr; }

  void Activate();
  /// Destroys the window without asking its content.
  void Destroy();

 protected:
  /// It is maximized when it is the first, or the active one is.
  void CreateFrame(const std::string& title, MenuHandle menu, HICON icon);
  /// To be called once the content has been made.
  void ShowContent();

  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void ShowMenu(bool active);

  MenuHandle menu_;
};

}  // namespace host
