#pragma once

#include <vector>

#include "api/events.h"
#include "base/interface_ptr.h"
#include "platform/environment.h"

/// Empty when the container is null or does not offer the service.
template <class Service>
UB_InterfacePtr<Service> GetService(IUB_ServiceContainer* services, REFGUID id = IidOf<Service>()) {
  UB_InterfacePtr<Service> service;
  if (services) services->GetService(id, service.putVoid());
  return service;
}

/// The container's environment record, or null.
inline IUB_Environment* EnvironmentOf(IUB_ServiceContainer* services) {
  return GetService<IUB_Environment>(services).get();
}

/// The environment record of a workspace or a target, or null.
template <class HostObject>
IUB_Environment* UB_QueryHostObject(HostObject* object) {
  return EnvironmentOf(Fetch(object, &HostObject::GetContainer).get());
}

/// Fires the event at the whole environment.
void Broadcast(IUB_ServiceContainer* services, Event event, void* a = nullptr);

/// The container of a painter or a dialog. Services hold their container and it holds them, so its owner
/// must part them: this revokes, last first, what was registered through it, and the providers that the
/// browsers have left in it.
class ServiceScope {
 public:
  explicit ServiceScope(IUB_ServiceContainer* parent);
  ServiceScope(const ServiceScope&) = delete;
  ServiceScope& operator=(const ServiceScope&) = delete;
  ~ServiceScope() { RevokeAll(); }

  IUB_ServiceContainer* get() const { return container_.get(); }

  /// Does nothing for a null service.
  void Register(REFGUID id, IUnknown* service);
  void RevokeAll();

 private:
  UB_InterfacePtr<IUB_ServiceContainer> container_;
  std::vector<GUID> ids_;
};
