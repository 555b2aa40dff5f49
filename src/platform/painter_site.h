#pragma once

// Dragging and dropping between the windows of the environment.

#include "platform/linkage.h"

/// The format of a drag that OLE runs; its data is an `IDataObject`.
inline constexpr UINT kOleDragFormat = 0;

/// What a drag's key state holds beside the MK_ bits: the button that it is made with, also at the drop.
enum DragButton : DWORD { kDragWithLeftButton = 0x40, kDragWithRightButton = 0x100 };

/// x and y are screen coordinates; `allowed` and `effect` hold DROPEFFECT_ bits. A drag that entered ends
/// with `DragLeave` or, when the last effect was not none, with `Drop`.
struct IUB_DropTarget : IUnknown {
  /// Never asked for: the target is handed to the site.
  static constexpr GUID kIid = MakeGuid("7B1E0A35-52C4-4D6E-9A30-4B574C494239");

  virtual HRESULT WINAPI DragEnter(UINT format, void* data, DWORD keys, int x, int y, DWORD allowed,
                                   DWORD* effect) = 0;
  virtual HRESULT WINAPI DragOver(UINT format, void* data, DWORD keys, int x, int y, DWORD allowed,
                                  DWORD* effect) = 0;
  virtual HRESULT WINAPI DragLeave(UINT format, void* data, DWORD keys, int x, int y, DWORD allowed,
                                   DWORD* effect) = 0;
  virtual HRESULT WINAPI Drop(UINT format, void* data, DWORD keys, int x, int y, DWORD allowed,
                              DWORD* effect) = 0;
};

/// A service of the environment. It holds a reference to a target until the window is revoked.
struct IUB_PainterSite : IUnknown {
  static constexpr GUID kIid = MakeGuid("7B1E0A36-52C4-4D6E-9A30-4B574C494239");

  /// The window, with its children, takes the drags of `StartDrag`.
  virtual HRESULT WINAPI RegisterViewWindow(HWND window, IUB_DropTarget* target) = 0;
  virtual HRESULT WINAPI RevokeViewWindow(HWND window) = 0;
  /// Runs the drag until the mouse button goes up, and answers as DoDragDrop does.
  virtual HRESULT WINAPI StartDrag(UINT format, void* data, void* reserved, DWORD allowed, DWORD* effect) = 0;
  /// The window, with its children, takes OLE's drags.
  virtual HRESULT WINAPI RegisterDropTarget(HWND window, IUB_DropTarget* target) = 0;
  virtual HRESULT WINAPI RevokeDropTarget(HWND window) = 0;
};
