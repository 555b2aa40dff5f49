#pragma once

#include "api/events.h"
#include "api/item_creators.h"
#include "items/file_system/file_details.h"

/// A workspace or a target. In a browser it hears the environment's events, and asks the browsers where it
/// is shown, until it ends or its browser closes.
class ListeningItem : public DiskFileItem {
 public:
  HRESULT WINAPI QueryInterface(REFIID iid, void** object) override;

 protected:
  ListeningItem(IUB_ServiceContainer* services, Location location, UINT typeId, ItemPlacement placement);
  ~ListeningItem() override;

  /// The item stays alive for the call, even when its browser drops it meanwhile.
  virtual void OnEvent(Event, void* /*b*/) {}

  bool isDetached() const { return placement_ == ItemPlacement::Detached; }
  bool isListening() const { return static_cast<bool>(notifier_); }

  /// Does nothing unless the item is listening.
  void Fire(Event event, void* a, void* b = nullptr) const;
  /// The root of a browser that shows this item; empty when none does.
  ItemPtr FindRoot();
  bool IsShownInWorkspace();

 private:
  class Sink;

  void OnNotify(Event event, void* a, void* b);
  void StopListening();

  ItemPlacement placement_;
  UB_InterfacePtr<Sink> sink_;
  UB_InterfacePtr<IUB_NotifyService> notifier_;
};
