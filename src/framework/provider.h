#pragma once

#include "api/item.h"
#include "base/counted_object.h"
#include "base/item_properties.h"

/// The base of the providers. A provider registers itself in its container, where the provider manager
/// finds it again; the container's `ServiceScope` ends the registration.
class CUB_Provider : public CountedObject<IUB_Provider> {
 public:
  HRESULT WINAPI CreateItem(IUB_StringObject* url, IUB_Item** item) final;

 protected:
  CUB_Provider(IUB_ServiceContainer* services, REFGUID serviceId);

  /// Throws, or gives an empty holder, for a location that names no item.
  virtual ItemPtr ItemAt(const Location& location) = 0;

  IUB_ServiceContainer* services() const { return services_.get(); }

 private:
  UB_InterfacePtr<IUB_ServiceContainer> services_;
};

/// The item of any location, from the container's provider manager; empty when there is none.
ItemPtr CreateItemAt(IUB_ServiceContainer* services, std::string_view url);
