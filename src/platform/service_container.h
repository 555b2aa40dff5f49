#pragma once

#include "platform/linkage.h"

/// Services by id. A container holds a reference to each service that is registered in it, and passes
/// the requests that it cannot answer to its parent.
struct IUB_ServiceContainer : IUnknown {
  static constexpr GUID kIid = MakeGuid("7B1E0A03-52C4-4D6E-9A30-4B574C494239");

  /// Gives the pointer that was registered, with a reference; null and a failure when there is none.
  virtual HRESULT WINAPI GetService(REFGUID id, void** service) = 0;
  /// Replaces what this container holds under the id.
  virtual HRESULT WINAPI RegisterService(REFGUID id, IUnknown* service) = 0;
  virtual HRESULT WINAPI RevokeService(REFGUID id) = 0;
};

/// `parent` may be null.
extern "C" HRESULT WINAPI vm_ServiceContainerCreate(IUB_ServiceContainer* parent,
                                                    IUB_ServiceContainer** container);
