#pragma once

#include <optional>

#include "api/module_exports.h"
#include "base/scope_guards.h"

/// The object behind a window. It may destroy its window from inside a handler: `OnFinalMessage` waits
/// until no call of the object is running any more. For the user-interface thread only.
class CWndObject {
 public:
  /// Binds the object to the next window of the module's classes, for a window that somebody else creates.
  class [[nodiscard]] Pending : ScopedValue<CWndObject*> {
   public:
    explicit Pending(CWndObject& object) : ScopedValue(pending_, &object) {}
  };

  CWndObject();
  CWndObject(const CWndObject&) = delete;
  CWndObject& operator=(const CWndObject&) = delete;
  virtual ~CWndObject();

  /// Registers a class of the module whose windows are driven by objects; `color` is a COLOR_ index.
  static HRESULT RegisterClass(const char* name, UINT style, HICON icon, HCURSOR cursor, int color);

  /// A creation that fails after the object was attached has already called `OnFinalMessage`.
  HRESULT Create(const char* className, const char* title, DWORD style, DWORD extendedStyle,
                 const RECT& bounds, HWND parent, int controlId = 0);
  /// E_FAIL for a window that already has an object.
  HRESULT Subclass(HWND window);
  HRESULT Unsubclass();

  /// Null before the object is attached and once its window is gone.
  HWND hwnd() const { return window_; }

 protected:
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  /// Is offered what the window's parent receives on its behalf; an answer keeps it from the parent.
  virtual std::optional<LRESULT> OnReflectedMessage(UINT message, WPARAM wParam, LPARAM lParam);
  virtual void OnAttach() {}
  /// Deletes the object; one whose life is governed otherwise overrides this.
  virtual void OnFinalMessage() { delete this; }

  LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  friend LRESULT CALLBACK KW_WndProc(HWND, UINT, WPARAM, LPARAM);

  static CWndObject* FromWindow(HWND window);
  static CWndObject* AttachNewWindow(HWND window, UINT message, LPARAM lParam);

  void Attach(HWND window);
  void Detach();
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
  std::optional<LRESULT> Reflect(UINT message, WPARAM wParam, LPARAM lParam);
  void EndCall();

  static inline CWndObject* pending_ = nullptr;
  static inline CWndObject* firstAttached_ = nullptr;
  static inline int liveCount_ = 0;
  static inline ATOM property_ = 0;

  HWND window_ = nullptr;
  CWndObject* nextAttached_ = nullptr;
  WNDPROC savedProcedure_ = nullptr;
  bool finalMessageDue_ = false;
  int depth_ = 0;
};

/// Keeps a class of the module registered while it has users; each of them holds a `Use`.
class WindowClass {
 public:
  class Use : ScopeGuard {
   public:
    explicit Use(WindowClass& windowClass, HICON icon = nullptr, HCURSOR cursor = nullptr);
    ~Use();

   private:
    WindowClass& class_;
  };

  constexpr WindowClass(const char* name, UINT style) : name_(name), style_(style) {}

  const char* name() const { return name_; }

 private:
  const char* name_;
  UINT style_;
  int users_ = 0;
};
