/*
 * Wraps a platform service container: requests for settings are answered from the container's own
 * file, if it has one, and the others are passed on. Registered ids are noted so that RevokeAll
 * can withdraw them in reverse order.
 */
#include "host/viduv90/services/container.h"

#include "platform/settings_key.h"

namespace host {

Container::Container(IUB_ServiceContainer* parent, std::string settingsFile)
    : settingsFile_(std::move(settingsFile)) {
  Check(vm_ServiceContainerCreate(parent, services_.put()));
}

HRESULT Container::GetService(REFGUID id, void** service) {
  // These two ids get a key that can also be written; IUB_SettingsKey gets one for reading only.
  const bool toWrite = id == IUB_SettingsStore::kIid || id == SID_UBSettings;
  if (settingsFile_.empty() || (!toWrite && id != IUB_SettingsKey::kIid))
    return services_->GetService(id, service);
  return vm_RegOpenKeyEx(settingsFile_.c_str(), toWrite ? KEY_READ | KEY_WRITE : KEY_READ,
                         reinterpret_cast<IUB_SettingsKey**>(service));
}

HRESULT Container::RegisterService(REFGUID id, IUnknown* service) {
  return Guarded([&] {
    // An id registered twice is noted once and keeps its first place in the order.
    if (std::ranges::find(ids_, id) == ids_.end()) ids_.push_back(id);
    return services_->RegisterService(id, service);
  });
}

void Container::RevokeAll() {
  while (!ids_.empty()) {
    const GUID id = ids_.back();
    // Off the list before the revoke, so the list is already right if the call leads back here.
    ids_.pop_back();
    services_->RevokeService(id);
  }
}

}  // namespace host
