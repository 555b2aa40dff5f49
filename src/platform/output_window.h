#pragma once

// The environment's output window. Its panes may be written from any thread.

#include "platform/environment.h"
#include "platform/vm_objects.h"

inline constexpr char kDefaultOutputPane[] = "Default";

/// A pane has a tab for each category. One operation's lines form a section, and one section is open at a
/// time.
struct IUB_OutputPane : IUnknown {
  static constexpr GUID kIid = MakeGuid("7B1E0A21-52C4-4D6E-9A30-4B574C494239");

  /// Creates the category's tab when there is none, and selects it. `heading` may be null.
  virtual HRESULT WINAPI BeginSection(IUB_StringObject* category, IUB_StringObject* heading) = 0;
  /// Selects the category's tab and writes to it; a null text only selects.
  virtual HRESULT WINAPI AddLine(IUB_StringObject* category, IUB_StringObject* text) = 0;
  /// Writes to the selected tab a line that leads to a location. `link` and `environment` may be null.
  virtual HRESULT WINAPI AddLinkedLine(IUB_StringObject* text, IUB_StringObject* link,
                                       IUB_Environment* environment) = 0;
  virtual HRESULT WINAPI EndSection() = 0;
  virtual HRESULT WINAPI IsSectionOpen(BOOL* open) = 0;
  /// The user has asked for the running operation, and its output, to stop.
  virtual HRESULT WINAPI IsStopRequested(BOOL* stop) = 0;
  /// Brings the selected tab to the front and repaints it.
  virtual HRESULT WINAPI ShowPane() = 0;
};

struct IUB_OutputWindow : IUnknown {
  static constexpr GUID kIid = MakeGuid("7B1E0A20-52C4-4D6E-9A30-4B574C494239");

  virtual HRESULT WINAPI GetPane(IUB_StringObject* name, UINT flags, IUB_OutputPane** pane) = 0;
};
