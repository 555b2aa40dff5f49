#pragma once

#include <string>
#include <vector>

#include "api/events.h"
#include "api/painter.h"
#include "api/source_io.h"
#include "base/counted_object.h"
#include "base/services.h"
#include "base/window_object.h"
#include "painter/pane_registry.h"
#include "platform/notifications.h"
#include "platform/painter_frame.h"
#include "platform/painter_site.h"
#include "platform/painter_windows.h"

/// The library painter: a window whose panes share a container of services and a state block. Its window,
/// its container and its panes each hold a reference. It gives up its services with its window's last
/// message, and is harmless to whoever still holds it then.
class CUB_LibraryPainter final : public CountedObject<PainterService>, private CWndObject {
 public:
  explicit CUB_LibraryPainter(IUB_Environment& environment);

  /// Null when the environment gives no window.
  HWND CreatePainterWindow(UINT mode);

  IUB_Environment& environment() const override { return environment_; }
  IUB_ServiceContainer* services() const override { return services_.get(); }
  /// A block without options, texts or drawing objects once the window is gone.
  PainterStateBlock& state() const override { return *state_; }
  HWND window() const override { return hwnd(); }
  IUB_Browser* activeBrowser() const override;
  bool HandlesCommand(UINT command) const override;
  HRESULT Painter_HostCall(UINT format, void* data, DWORD allowedEffects, DWORD* effect) override;

  PaneRegistry& panes() { return panes_; }
  const std::string& browseOptions() const { return browseOptions_; }
  /// May be null.
  ISourceIO* fileSourceIO() const { return fileSourceIO_.get(); }

  /// Lets the pane hear the painter's notices and the browsers' events, and take drops.
  void Painter_RegisterView(HWND window, IUB_BrowserEvents* sink, IUB_DropTarget* target);
  void Painter_RevokeView(HWND window, IUB_BrowserEvents* sink);

  /// Answers what a pane has answered, or 0.
  LRESULT Painter_FireToPanes(Event code, void* data = nullptr);
  void RefreshPanes(PaneSet panes = PaneSet::All);
  /// Has the frame ask for the command states soon; any number of requests in a row count as one.
  void RequestMenuUpdate();

 private:
  void RegisterServices();
  void RevokeServices();
  void OnAttach() override { AddRef(); }
  void OnFinalMessage() override;

  HWND RequestWindow(UINT mode);
  void ShowSinglePane();
  void FitSinglePane();
  void SetFrameTitle();

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT OnHostMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void OnCreate();
  void OnDestroy();
  void OnPaint();
  /// Fills the room that the environment gives with the list's commands, and answers how many.
  LRESULT CopyToolbar(ToolbarList list, std::uint16_t* commands) const;
  void Painter_UpdateMenus(HMENU menu);
  void OnCommand(PainterCommandBlock command);

  IUB_Environment& environment_;
  ServiceScope services_;
  UB_InterfacePtr<IUB_Notifier> notifier_;
  UB_InterfacePtr<IUB_LayoutManager> layoutManager_;  ///< None in a painter that is a single tree.
  UB_InterfacePtr<IUB_PainterSite> site_;
  UB_InterfacePtr<ISourceIO> fileSourceIO_;
  UB_InterfacePtr<ISourceIO> librarySourceIO_;
  PainterStateBlock blankState_;
  PainterStateBlock* state_ = &blankState_;  ///< The environment's block while there is a window.
  std::string browseOptions_;
  PaneRegistry panes_;
  std::vector<UINT> menuCommands_;
  bool menuUpdateRequested_ = false;
};
