#pragma once

#include <string>
#include <vector>

#include "base/counted_object.h"
#include "platform/service_container.h"

namespace host {

/// The container of the environment, a workspace or a target. Services hold their container, so its owner
/// ends it with `RevokeAll`.
class Container final : public CountedObject<IUB_ServiceContainer> {
 public:
  /// With a `settingsFile` it offers that file's root key, read anew for each request.
  explicit Container(IUB_ServiceContainer* parent, std::string settingsFile = {});

  HRESULT WINAPI GetService(REFGUID id, void** service) override;
  HRESULT WINAPI RegisterService(REFGUID id, IUnknown* service) override;
  HRESULT WINAPI RevokeService(REFGUID id) override { return services_->RevokeService(id); }

  template <class Service, class Object>
  UB_InterfacePtr<Object> Offer(UB_InterfacePtr<Object> object) {
    Check(RegisterService(Service::kIid, static_cast<Service*>(object.get())));
    return object;
  }

  /// The last first.
  void RevokeAll();

 private:
  UB_InterfacePtr<IUB_ServiceContainer> services_;
  const std::string settingsFile_;
  std::vector<GUID> ids_;
};

}  // namespace host
