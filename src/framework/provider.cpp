/*
 * Turns a location URL into an item through the provider that serves it. The manager reads the
 * URL's service part, has the registry map it to a GUID, and takes the provider from the container
 * or has its creator make one. That provider parses the URL again and finds the item in ItemAt.
 * Errors are thrown inside and leave as an HRESULT through Guarded.
 */
#include "framework/provider.h"

#include "api/browser.h"
#include "base/host_string.h"
#include "base/services.h"
#include "platform/provider_registry.h"

namespace {

constexpr char kProviderCategory[] = "Browser";
constexpr char kCreatorValue[] = "CreateFunc";

class CUB_ProviderManager : public CountedObject<IUB_ProviderManager> {
 public:
  explicit CUB_ProviderManager(IUB_ServiceContainer* services) : services_(services) {
    services_->RegisterService(kIid, identity());
  }

  HRESULT WINAPI CreateItem(IUB_StringObject* url, IUB_Item** item) override {
    if (!url) return E_INVALIDARG;
    return Guarded([&] { return ProviderOf(url)->CreateItem(url, item); });
  }

 private:
  UB_InterfacePtr<IUB_Provider> ProviderOf(IUB_StringObject* url) const {
    UB_InterfacePtr<IUB_ProviderRegistry> registry;
    Check(services_->GetService(IUB_ProviderRegistry::kIid, registry.putVoid()));

    GUID id{};
    const std::string service = Location::Parse(UB_StringText(url)).Get(part::kService);
    Check(registry->OpenKey(kProviderCategory, service.c_str(), &id));

    // A provider built on CUB_Provider registers in its constructor under the id it is given. Once
    // that is this id, later requests find the provider here and skip the creator.
    auto provider = GetService<IUB_Provider>(services_.get(), id);
    if (!provider) {
      ProviderCreator create = nullptr;
      Check(registry->QueryValue(id, kCreatorValue, &create));
      Check(create(services_.get(), IUB_Provider::kIid, provider.putVoid()));
    }
    return provider;
  }

  UB_InterfacePtr<IUB_ServiceContainer> services_;
};

}  // namespace

CUB_Provider::CUB_Provider(IUB_ServiceContainer* services, REFGUID serviceId) : services_(services) {
  if (!services) throw ResultError(E_INVALIDARG);
  services_->RegisterService(serviceId, identity());
}

HRESULT CUB_Provider::CreateItem(IUB_StringObject* url, IUB_Item** item) {
  if (!url || !item) return E_INVALIDARG;
  *item = nullptr;
  return Guarded([&] { return ItemAt(Location::Parse(UB_StringText(url))).HandOut(item); });
}

ItemPtr CreateItemAt(IUB_ServiceContainer* services, std::string_view url) {
  ItemPtr item;
  const auto manager = GetService<IUB_ProviderManager>(services);
  // Without a manager the holder stays empty, and after a failure it is emptied, so a caller has
  // one thing to test.
  if (manager && FAILED(manager->CreateItem(UB_MakeString(url).get(), item.put()))) item.reset();
  return item;
}

HRESULT WINAPI KL_CreateProviderManager(IUB_ServiceContainer* services, REFIID iid, void** manager) {
  return services ? CreateInstance<CUB_ProviderManager>(iid, manager, services) : E_INVALIDARG;
}
