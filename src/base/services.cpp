/*
 * Fires events through a container's notify service, and keeps a scope's own container together
 * with the ids to revoke from it. Register adds to that list and RevokeAll empties it.
 */
#include "base/services.h"

#include "api/item.h"
#include "base/result.h"

void Broadcast(IUB_ServiceContainer* services, Event event, void* a) {
  if (const auto notifier = GetService<IUB_NotifyService>(services))
    notifier->Fire(nullptr, event, a, nullptr);
}

ServiceScope::ServiceScope(IUB_ServiceContainer* parent)
    : ids_{SID_UBFileProvider, SID_UBLibraryProvider, IUB_ProviderManager::kIid} {
  Check(vm_ServiceContainerCreate(parent, container_.put()));
}

void ServiceScope::Register(REFGUID id, IUnknown* service) {
  if (!service) return;
  ids_.push_back(id);
  Check(container_->RegisterService(id, service));
}

void ServiceScope::RevokeAll() {
  // One of the services may be this scope's owner, and end with its registration.
  const auto container = container_;
  // Emptying the list first leaves a nested or second call nothing to revoke.
  const std::vector<GUID> ids = std::exchange(ids_, {});
  for (auto id = ids.rbegin(); id != ids.rend(); ++id) container->RevokeService(*id);
}
