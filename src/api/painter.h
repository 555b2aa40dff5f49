#pragma once

#include "api/browser.h"
#include "api/painter_state.h"

inline constexpr GUID SID_UBPainter = MakeGuid("7B1E0B02-52C4-4D6E-9A30-4B574C494239");

/// The painter, as its browsers, their items and source control know it: the service `SID_UBPainter`.
/// It is never called from outside the module.
struct PainterService : IUnknown {
  static constexpr GUID kIid = SID_UBPainter;

  /// The record that the painter was made with.
  virtual IUB_Environment& environment() const = 0;
  virtual IUB_ServiceContainer* services() const = 0;
  virtual PainterStateBlock& state() const = 0;
  virtual HWND window() const = 0;
  /// The browser of the active pane, without a reference; null when there is none.
  virtual IUB_Browser* activeBrowser() const = 0;
  /// False for a command that would do nothing, and that a menu therefore shows grayed.
  virtual bool HandlesCommand(UINT /*command*/) const { return true; }

  /// Has the environment run a drag of `data`; it returns when the drag is over.
  virtual HRESULT Painter_HostCall(UINT format, void* data, DWORD allowedEffects, DWORD* effect) = 0;
};

/// Opens a library painter and returns its window, or null.
extern "C" HWND WINAPI KL_Create(void*, UINT mode, void*, void*, IUB_Environment* environment);
