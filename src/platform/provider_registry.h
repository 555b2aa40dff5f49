#pragma once

#include "platform/service_container.h"
#include "platform/vm_objects.h"

using ProviderCreator = HRESULT(WINAPI*)(IUB_ServiceContainer* services, REFIID iid, void** provider);

/// Tells which provider serves the locations of a service.
struct IUB_ProviderRegistry : IUnknown {
  static constexpr GUID kIid = MakeGuid("00E541AD-AF00-11D1-BB3E-000086095DDA");

  /// The id is also the one under which the provider registers itself as a service.
  virtual HRESULT WINAPI OpenKey(const char* category, const char* service, GUID* providerId) = 0;
  virtual HRESULT WINAPI QueryValue(REFGUID providerId, const char* name, ProviderCreator* creator) = 0;
};
