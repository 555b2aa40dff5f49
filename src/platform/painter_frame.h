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
