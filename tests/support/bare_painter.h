/*
 * Gives code that needs a painter the environment's own pool and frame window, and the browser
 * last passed to `Activate`. It borrows its pointers and frees none, so the environment and
 * services must outlive it.
 */
#pragma once

#include "api/painter.h"
#include "base/counted_object.h"

namespace support {

/// All that items and source control know of a painter.
class BarePainter final : public CountedObject<PainterService> {
 public:
  BarePainter(IUB_Environment& environment, IUB_ServiceContainer* services) : services_(services) {
    state_.environment = &environment;
    state_.pool = environment.pool;
    state_.painterWindow = environment.frameWindow;
  }

  IUB_Environment& environment() const override { return *state_.environment; }
  IUB_ServiceContainer* services() const override { return services_; }
  PainterStateBlock& state() const override { return state_; }
  HWND window() const override { return state_.painterWindow; }
  IUB_Browser* activeBrowser() const override { return browser_; }
  HRESULT Painter_HostCall(UINT, void*, DWORD, DWORD*) override { return E_NOTIMPL; }

  // Until the first call, `activeBrowser` gives null.
  void Activate(IUB_Browser* browser) { browser_ = browser; }

 private:
  IUB_ServiceContainer* services_;
  IUB_Browser* browser_ = nullptr;
  // Mutable because the const `state()` hands out a writable reference; what a caller changes
  // there also shows in `environment()` and `window()`.
  mutable PainterStateBlock state_{};
};

}  // namespace support
