/*
 * Keeps the drop targets of view windows and runs the drags that start inside the program. Windows
 * registered for OLE's drags go to the system instead and aren't in the map.
 */
#pragma once

#include <map>

#include "base/counted_object.h"
#include "host/viduv90/controls.h"
#include "platform/painter_site.h"

namespace host {

class PainterSite final : public CountedObject<IUB_PainterSite> {
 public:
  // The frame captures the mouse during a drag and is where the search for a target begins.
  explicit PainterSite(HWND frame) : frame_(frame) {}

  HRESULT WINAPI RegisterViewWindow(HWND window, IUB_DropTarget* target) override;
  HRESULT WINAPI RevokeViewWindow(HWND window) override {
    return targets_.erase(window) ? S_OK : E_INVALIDARG;
  }
  HRESULT WINAPI StartDrag(UINT format, void* data, void*, DWORD allowed, DWORD* effect) override;
  HRESULT WINAPI RegisterDropTarget(HWND window, IUB_DropTarget* target) override;
  HRESULT WINAPI RevokeDropTarget(HWND window) override { return RevokeDragDrop(window); }

  // Counts view windows that weren't revoked; OLE registrations aren't included.
  std::size_t sinkCount() const { return targets_.size(); }
  // Describes the latest StartDrag and is reset when the next one begins.
  const DragOutcome& lastDrag() const { return lastDrag_; }

 private:
  /// Empty when the screen point is in no registered window.
  UB_InterfacePtr<IUB_DropTarget> TargetAt(POINT point) const;

  const HWND frame_;
  std::map<HWND, UB_InterfacePtr<IUB_DropTarget>> targets_;
  DragOutcome lastDrag_;
};

}  // namespace host
