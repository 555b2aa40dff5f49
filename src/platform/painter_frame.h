#pragma once

// What the environment and a painter's panes know of each other.

#include "platform/service_container.h"
#include "platform/vm_objects.h"

/// A pane, as the layout manager drives it.
struct IUB_View : IUnknown {
  static constexpr GUID kIid = MakeGuid("393A53A2-9BE7-11D1-985C-00805F8A8869");

  enum Flags : DWORD { kBasic = 3, kActive = 4, kCurrentOfItsKind = 8 };

  virtual HRESULT WINAPI GetViewFlags(DWORD* flags) = 0;
  virtual HRESULT WINAPI Reserved1() { return S_OK; }
  virtual HRESULT WINAPI DestroyWindow() = 0;
  virtual HRESULT WINAPI Reserved2() { return S_OK; }
  virtual HRESULT WINAPI MoveWindow(const RECT* bounds) = 0;
  /// In the client coordinates of the pane's parent.
  virtual HRESULT WINAPI GetWindowRect(RECT* bounds) = 0;
  virtual HRESULT WINAPI SetParent(HWND parent) = 0;
  virtual HRESULT WINAPI SetFocus() = 0;
  virtual HRESULT WINAPI BringWindowToTop() = 0;
  virtual HRESULT WINAPI GetViewClassName(IUB_StringObject** name) = 0;
  virtual HRESULT WINAPI SaveState(IUB_StringObject** state) = 0;
  virtual HRESULT WINAPI RestoreState(IUB_StringObject* state) = 0;
};

/// A pane's place in the layout.
struct IUB_PaneFrame : IUnknown {
  static constexpr GUID kIid = MakeGuid("7B1E0A30-52C4-4D6E-9A30-4B574C494239");

  /// Marks the caption as active when the view's flags say that it is. The focus stays where it is.
  virtual HRESULT WINAPI Activate() = 0;
  /// The text of the pane's caption.
  virtual HRESULT WINAPI SetTitle(IUB_StringObject* title) = 0;
  /// A shorter text, for a caption that has no room for the title.
  virtual HRESULT WINAPI SetLabel(IUB_StringObject* label) = 0;
  KW_UNUSED_SLOT(6)
  KW_UNUSED_SLOT(7)
  KW_UNUSED_SLOT(8)
  KW_UNUSED_SLOT(9)
  KW_UNUSED_SLOT(10)
  /// The view's window is being destroyed; the frame lets go of the view.
  virtual HRESULT WINAPI OnViewClosed() = 0;
};

struct IUB_ViewFactory : IUnknown {
  static constexpr GUID kIid = MakeGuid("7B1E0A31-52C4-4D6E-9A30-4B574C494239");

  virtual HRESULT WINAPI CreateView(IUB_PaneFrame* frame, HWND parent, IUB_StringObject* className,
                                    IUB_View** view) = 0;
};

/// Arranges the panes of one painter window, and keeps the arrangement with their states in one text.
struct IUB_LayoutManager : IUnknown {
  static constexpr GUID kIid = MakeGuid("7B1E0A32-52C4-4D6E-9A30-4B574C494239");

  enum ShowFlags : UINT { kCreateIfMissing = 1, kGiveFocus = 2 };

  /// The manager holds the factory until the window is destroyed.
  virtual HRESULT WINAPI SetViewFactory(IUB_ViewFactory* factory) = 0;
  /// `view` may be null.
  virtual HRESULT WINAPI ShowView(IUB_StringObject* className, UINT flags, IUB_View** view) = 0;
  /// Replaces the panes. Fails for a text that is damaged or names a view that the factory does not make.
  virtual HRESULT WINAPI ApplyLayout(IUB_StringObject* layout) = 0;
  virtual HRESULT WINAPI GetLayout(IUB_StringObject** layout) = 0;
  /// Is offered every message of the painter window first, and sets `result` for one that it takes. At
  /// WM_DESTROY it destroys the panes.
  virtual HRESULT WINAPI PreTranslateMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) = 0;
  virtual HRESULT WINAPI SetLayoutKey(IUB_StringObject* key, IUB_StringObject* defaultLayout) = 0;
};

/// The ids under which a painter offers what `CreatePainterAux1` and `CreatePainterAux2` make.
inline constexpr GUID SID_UBPainterAux1 = MakeGuid("7B1E0A33-52C4-4D6E-9A30-4B574C494239");
inline constexpr GUID SID_UBPainterAux2 = MakeGuid("7B1E0A34-52C4-4D6E-9A30-4B574C494239");

extern "C" {

HRESULT WINAPI dev_CreateLayoutManager(IUB_ServiceContainer* services, HWND painter,
                                       IUB_LayoutManager** manager);

HRESULT WINAPI dev_Ord417(IUnknown** service);
HRESULT WINAPI dev_Ord421(IUB_PaneFrame** frame);
HRESULT WINAPI dev_Ord423(IUnknown** service);
}

// Two objects of the environment's own, which it looks for in every painter's container.
inline HRESULT CreatePainterAux1(IUnknown** service) { return dev_Ord417(service); }
inline HRESULT CreatePainterAux2(IUnknown** service) { return dev_Ord423(service); }

/// The frame of a pane that fills its painter's window, with no layout manager.
inline HRESULT CreateLonePaneFrame(IUB_PaneFrame** frame) { return dev_Ord421(frame); }
