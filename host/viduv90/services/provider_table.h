/*
 * Finds the creator of a provider in two steps, shaped like a registry: OpenKey turns a service
 * name into an id, and QueryValue turns that id into the creator function. Other categories and
 * value names fail.
 */
#pragma once

#include "base/counted_object.h"
#include "base/text.h"
#include "platform/provider_registry.h"

namespace host {

class ProviderTable final : public CountedObject<IUB_ProviderRegistry> {
 public:
  /// Does nothing for a null creator.
  void Add(const std::string& service, const GUID& id, ProviderCreator creator) {
    // A service added again replaces its former provider.
    if (creator) providers_[service] = {id, creator};
  }

  HRESULT WINAPI OpenKey(const char* category, const char* service, GUID* providerId) override {
    const auto found = providers_.find(TextOf(service));
    if (!EqualsNoCase(TextOf(category), "Browser") || found == providers_.end()) return E_FAIL;
    return HandOutValue(found->second.id, providerId);
  }

  HRESULT WINAPI QueryValue(REFGUID providerId, const char* name, ProviderCreator* creator) override {
    if (!EqualsNoCase(TextOf(name), "CreateFunc")) return E_FAIL;
    // The map is ordered by service, so an id is found by walking it; if two services share one,
    // the first in that order answers.
    for (const auto& [service, provider] : providers_)
      if (provider.id == providerId) return HandOutValue(provider.creator, creator);
    return E_FAIL;
  }

 private:
  struct Provider {
    GUID id;
    ProviderCreator creator;
  };

  NoCaseMap<Provider> providers_;
};

}  // namespace host
