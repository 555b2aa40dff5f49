#pragma once

#include "api/item.h"
#include "platform/environment.h"

/// A tree or a list of items. It also answers `IUB_Properties` and `IUB_BrowserEvents`.
struct IUB_Browser : IUnknown {
  static constexpr GUID kIid = MakeGuid("C025C041-9402-11D1-9847-0060B01AC697");

  virtual HRESULT WINAPI SetRoot(IUB_Item* item) = 0;
  virtual HRESULT WINAPI GetRoot(IUB_Item** item) = 0;
  virtual HRESULT WINAPI GetParentItem(IUB_Item* item, IUB_Item** parent) = 0;
  virtual HRESULT WINAPI IsExpanded(IUB_Item* item, BOOL* expanded) = 0;
  virtual HRESULT WINAPI HasVisibleChildren(IUB_Item* item, BOOL* hasChildren) = 0;
  /// Removes the item's node or row, and forgets the history.
  virtual HRESULT WINAPI RemoveItem(IUB_Item* item) = 0;
  virtual HRESULT WINAPI Back() = 0;
  virtual HRESULT WINAPI Forward() = 0;
  virtual HRESULT WINAPI Up() = 0;
  virtual HRESULT WINAPI GetBackItem(BOOL* has, IUB_Item** item) = 0;
  virtual HRESULT WINAPI GetForwardItem(BOOL* has, IUB_Item** item) = 0;
  virtual HRESULT WINAPI CanGoUp(BOOL* can) = 0;
  virtual HRESULT WINAPI Resize(int left, int top, int right, int bottom) = 0;
  /// Gives up the caller's reference.
  virtual HRESULT WINAPI Close() = 0;
  /// Lists everything anew, without events.
  virtual HRESULT WINAPI Refresh() = 0;
  virtual HRESULT WINAPI GetSelectedItems(IEnumUnknown** items) = 0;
  virtual HRESULT WINAPI NavigateTo(IUB_StringObject* url, BOOL expand) = 0;
  virtual HRESULT WINAPI NavigateToObject(IUB_StringObject* url, BOOL objectIsPath) = 0;
  virtual HRESULT WINAPI ClearSelection() = 0;
  virtual HRESULT WINAPI SelectAll() = 0;
  /// The point is in screen coordinates; the flags are the control's.
  virtual HRESULT WINAPI HitTest(int x, int y, UINT* flags, IUB_Item** item) = 0;
  virtual HRESULT WINAPI SetBrowseOptions(IUB_StringObject* options) = 0;
  virtual HRESULT WINAPI Reserved(void*) { return E_NOTIMPL; }
  /// A tree does not report its selection while something is dragged.
  virtual HRESULT WINAPI SetDragging(BOOL dragging) = 0;
  virtual HRESULT WINAPI GetDragging(BOOL* dragging) = 0;
  /// Shows the item as the target of a drag.
  virtual HRESULT WINAPI NavigateToItem(IUB_Item* item) = 0;
  virtual HRESULT WINAPI SetFocus() = 0;
  virtual HRESULT WINAPI EditItemLabel(IUB_Item* item) = 0;
  /// The window that holds the control.
  virtual HRESULT WINAPI GetWindow(HWND* window) = 0;
  /// `text` has room for MAX_PATH bytes.
  virtual HRESULT WINAPI GetItemPropertyText(IUB_Item* item, const char* name, char* text) = 0;
  virtual HRESULT WINAPI GetControlWindow(HWND* control) = 0;
  virtual HRESULT WINAPI NewFolder(IUB_Item* item, BOOL isList, const char* directory) = 0;
  virtual HRESULT WINAPI SetFileFilter(const char* filter) = 0;
  virtual HRESULT WINAPI ContainsItem(IUB_Item* item, BOOL* contains) = 0;
  /// Kept for the browser's owner; the browser does not use it.
  virtual HRESULT WINAPI SetTargetEnvironment(IUB_Environment* environment) = 0;
  virtual HRESULT WINAPI GetTargetEnvironment(IUB_Environment** environment) = 0;
};

extern "C" {

HRESULT WINAPI KL_CreateTreeBrowser(IUB_ServiceContainer* services, REFIID iid, HWND parent, void** browser);
HRESULT WINAPI KL_CreateListBrowser(IUB_ServiceContainer* services, REFIID iid, HWND parent, BOOL detail,
                                    void** browser);
/// The manager registers itself in the container.
HRESULT WINAPI KL_CreateProviderManager(IUB_ServiceContainer* services, REFIID iid, void** manager);
}
