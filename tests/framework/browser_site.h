/*
 * Sets up one browser with what it needs to run: a service container, a notifier and a parent
 * window. The constructor makes the browser last, once the others exist. The accessors lend plain
 * pointers, while the site keeps the references until it is destroyed or DestroyBrowser is called.
 */
#pragma once

#include <functional>

#include "api/browser.h"
#include "base/controls.h"
#include "base/handles.h"
#include "base/services.h"
#include "platform/system_services.h"
#include "tests/framework/model_items.h"

enum class BrowserKind { Tree, List, DetailList };

/// One browser in a window of its own, with the container and the notifier that a painter would give it.
class BrowserSite {
 public:
  explicit BrowserSite(BrowserKind kind)
      : scope_(sys_GetEnvironment()->services),
        window_(CreateWindowA("static", "", WS_POPUP | WS_VISIBLE | SS_NOTIFY, 0, 0, 800, 500, nullptr,
                              nullptr, nullptr, nullptr)) {
    Check(dev_CreateNotifier(notifier_.put()));
    // Registered before the browser is created, so that the container can already offer it to the
    // factory.
    scope_.Register(IUB_Notifier::kIid, notifier_.get());
    Check(kind == BrowserKind::Tree
              ? KL_CreateTreeBrowser(services(), IUB_Browser::kIid, window_.get(), browser_.putVoid())
              : KL_CreateListBrowser(services(), IUB_Browser::kIid, window_.get(),
                                     kind == BrowserKind::DetailList, browser_.putVoid()));
    browser_->Resize(0, 0, 800, 500);
  }

  IUB_ServiceContainer* services() const { return scope_.get(); }
  ServiceScope& scope() { return scope_; }
  IUB_Notifier* notifier() const { return notifier_.get(); }
  IUB_Browser* browser() const { return browser_.get(); }
  HWND window() const { return window_.get(); }
  HWND control() const { return FetchValue(browser_, &IUB_Browser::GetControlWindow); }

  ItemPtr ItemOf(Thing& thing) const { return Make<ThingItem>(services(), thing); }
  HRESULT SetRoot(Thing& thing) const { return browser_->SetRoot(ItemOf(thing).get()); }
  std::vector<ItemPtr> SelectedItems() const {
    return Elements<IUB_Item>(Fetch(browser_, &IUB_Browser::GetSelectedItems));
  }

  /// As a pane that is closed does.
  void DestroyBrowser() {
    // The browser itself is asked for its window, so this has to come before its reference is
    // dropped.
    DestroyWindow(FetchValue(browser_, &IUB_Browser::GetWindow));
    browser_.reset();
  }

 private:
  // Members are destroyed from the last to the first: the window goes while the browser, notifier
  // and services still exist.
  ServiceScope scope_;
  UB_InterfacePtr<IUB_Notifier> notifier_;
  UB_InterfacePtr<IUB_Browser> browser_;
  WindowHandle window_;
};
