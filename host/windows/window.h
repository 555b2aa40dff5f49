#pragma once

#include <memory>
#include <string>

#include "platform/linkage.h"

namespace host {

/// The object behind one of the stand-in's windows; it is made with `std::make_shared`. The window keeps it
/// alive, and so does a message that is being handled.
class Window : public std::enable_shared_from_this<Window> {
 public:
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  virtual ~Window() = default;

  /// Null unless the window's object is a `T` of the calling module.
  template <class T>
  static T* Of(HWND window) {
    return dynamic_cast<T*>(ObjectOf(window));
  }

  /// Null before the window is made and once it is gone.
  HWND hwnd() const { return window_; }

 protected:
  Window() = default;

  /// A top-level window or an MDI child gets the default place and size, any other none. Throws on failure.
  void Create(const char* className, HWND parent, DWORD style, DWORD extendedStyle = 0,
              const std::string& title = {});

  virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  static Window* ObjectOf(HWND window);
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  static inline Window* beingCreated_ = nullptr;

  HWND window_ = nullptr;
  std::shared_ptr<Window> windowsReference_;
};

RECT ClientArea(HWND window);
void Place(HWND window, const RECT& bounds);

/// A visible standard control in the dialog font.
HWND CreateControl(const char* className, HWND parent, DWORD style, DWORD extendedStyle = 0);

}  // namespace host
