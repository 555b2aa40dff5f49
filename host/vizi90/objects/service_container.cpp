#include "platform/service_container.h"

#include <algorithm>
#include <vector>

#include "base/counted_object.h"
#include "host/vizi90/slim_lock.h"

namespace host {
namespace {

using ServicePtr = UB_InterfacePtr<IUnknown>;

class ServiceContainer final : public CountedObject<IUB_ServiceContainer> {
 public:
  explicit ServiceContainer(IUB_ServiceContainer* parent) : parent_(parent) {}

  ~ServiceContainer() override {
    // A service that ends here may still ask the container for those that were registered before it.
    while (!services_.empty()) Take(services_.back().id);
  }

  HRESULT WINAPI GetService(REFGUID id, void** service) override {
    if (!service) return E_POINTER;
    *service = Find(id).Detach();
    if (*service) return S_OK;
    return parent_ ? parent_->GetService(id, service) : E_NOINTERFACE;
  }

  HRESULT WINAPI RegisterService(REFGUID id, IUnknown* service) override {
    if (!service) return E_INVALIDARG;
    return Guarded([&] {
      const ServicePtr replaced = Take(id);
      const std::lock_guard lock(lock_);
      services_.push_back({id, service});
    });
  }

  HRESULT WINAPI RevokeService(REFGUID id) override { return Take(id) ? S_OK : E_FAIL; }

 private:
  struct Registration {
    GUID id;
    ServicePtr service;
  };

  ServicePtr Find(REFGUID id) {
    const std::lock_guard lock(lock_);
    const auto found = std::ranges::find(services_, id, &Registration::id);
    return found == services_.end() ? nullptr : found->service;
  }

  /// The caller releases the service, outside the lock.
  ServicePtr Take(GUID id) {
    const std::lock_guard lock(lock_);
    const auto found = std::ranges::find(services_, id, &Registration::id);
    if (found == services_.end()) return nullptr;
    ServicePtr service = std::move(found->service);
    services_.erase(found);
    return service;
  }

  const UB_InterfacePtr<IUB_ServiceContainer> parent_;
  SlimLock lock_;
  std::vector<Registration> services_;
};

}  // namespace
}  // namespace host

KW_SIBLING_EXPORT HRESULT WINAPI vm_ServiceContainerCreate(IUB_ServiceContainer* parent,
                                                           IUB_ServiceContainer** container) {
  return CreateInstance<host::ServiceContainer>(IUB_ServiceContainer::kIid,
                                                reinterpret_cast<void**>(container), parent);
}
