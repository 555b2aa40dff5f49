#pragma once

#include <string_view>

#include "api/browser.h"
#include "base/item_properties.h"
#include "base/scope_guards.h"
#include "painter/painter.h"

/// The name by which a layout asks for such a pane.
std::string_view ViewClassName(PaneKind kind);

/// A pane of the painter: a window around a tree or a list browser. Its window holds a reference to it. A
/// pane that is held beyond its window keeps its painter and its browser, which then shows nothing.
class CUB_View final : public CountedObject<IUB_View, IUB_BrowserEvents, IUB_DropTarget>, private CWndObject {
 public:
  /// Makes the pane, rooted at the computer, and makes it the active one. Throws when it gets no window.
  static UB_InterfacePtr<CUB_View> Open(PaneKind kind, CUB_LibraryPainter& painter, IUB_PaneFrame* frame,
                                        HWND parent);

  PaneKind kind() const { return kind_; }
  bool isList() const { return kind_ == PaneKind::List; }
  bool isActive() const { return painter_->panes().Painter_GetActiveView() == this; }
  /// True for the tree or the list that follows the other kind.
  bool isCurrent() const { return painter_->panes().current(kind_) == this; }
  /// True while a drag runs that was started here.
  bool isDragSource() const { return isDragSource_; }
  /// True while a target's build that this pane started runs; opening an object waits until it ends.
  bool isBuilding() const { return isBuilding_; }
  /// The pane counts as building for as long as the value lives.
  ScopedValue<bool> MarkBuilding() { return {isBuilding_, true}; }

  HWND window() const { return hwnd(); }
  CUB_LibraryPainter& painter() const { return *painter_; }
  PainterStateBlock& state() const { return painter_->state(); }
  IUB_ServiceContainer* services() const { return painter_->services(); }
  /// Null only in a pane whose browser could not be made, and such a pane runs no command.
  IUB_Browser* browser() const { return browser_.get(); }
  /// The top of the tree, or the item whose children the list shows; may be empty.
  ItemPtr root() const { return Fetch(browser_, &IUB_Browser::GetRoot); }

  /// Names the root in the pane's caption.
  void UpdateTitle();

  /// Tells every pane of the painter; answers what one of them answered, or 0.
  LRESULT View_ForwardToFrame(Event code, void* data = nullptr) const {
    return painter_->Painter_FireToPanes(code, data);
  }
  /// Has the frame bring the menu's states up to date; the selection's notices call it.
  void View_RequestMenuUpdate() const { painter_->RequestMenuUpdate(); }

  HRESULT WINAPI GetViewFlags(DWORD* flags) override;
  HRESULT WINAPI DestroyWindow() override;
  HRESULT WINAPI MoveWindow(const RECT* bounds) override;
  HRESULT WINAPI GetWindowRect(RECT* bounds) override;
  HRESULT WINAPI SetParent(HWND parent) override;
  HRESULT WINAPI SetFocus() override;
  HRESULT WINAPI BringWindowToTop() override;
  HRESULT WINAPI GetViewClassName(IUB_StringObject** name) override;
  HRESULT WINAPI SaveState(IUB_StringObject** state) override;
  HRESULT WINAPI RestoreState(IUB_StringObject* state) override;

  HRESULT WINAPI OnNotify(Event code, void* a, void* b) override;

  HRESULT WINAPI DragEnter(UINT format, void* data, DWORD keys, int x, int y, DWORD allowed,
                           DWORD* effect) override;
  HRESULT WINAPI DragOver(UINT format, void* data, DWORD keys, int x, int y, DWORD allowed,
                          DWORD* effect) override;
  HRESULT WINAPI DragLeave(UINT format, void* data, DWORD keys, int x, int y, DWORD allowed,
                           DWORD* effect) override;
  HRESULT WINAPI Drop(UINT format, void* data, DWORD keys, int x, int y, DWORD allowed,
                      DWORD* effect) override;

 private:
  CUB_View(PaneKind kind, CUB_LibraryPainter& painter, IUB_PaneFrame* frame)
      : kind_(kind), painter_(&painter), frame_(frame) {}

  void OnAttach() override { AddRef(); }
  void OnFinalMessage() override { Release(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnCreate();
  void OnDestroy();
  void CreateBrowser();
  void FitBrowser();
  void Activate();

  void OnPainterNotice(Event code, void* data);
  void OnOwnBrowserEvent(Event code, IUB_Item* item, LRESULT* result);
  void OnAnyBrowserEvent(Event code, IUB_Item* item);
  void OpenItem(IUB_Item* item);
  void StartDrag(IUB_Item* pointedAt);

  static inline WindowClass windowClass_{"_KLViewClass_", CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS};

  WindowClass::Use classUse_{windowClass_, LoadIcon(nullptr, IDI_APPLICATION),
                             LoadCursor(nullptr, IDC_ARROW)};
  const PaneKind kind_;
  UB_InterfacePtr<CUB_LibraryPainter> painter_;
  UB_InterfacePtr<IUB_PaneFrame> frame_;  ///< Until the window is destroyed.
  UB_InterfacePtr<IUB_Browser> browser_;
  bool isDragSource_ = false;
  bool isBuilding_ = false;
};
