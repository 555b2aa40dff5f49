#pragma once

#include "platform/service_container.h"

/// Tells and sets whether a source may be changed. `reserved` is 0.
struct ISourceIO : IUnknown {
  static constexpr GUID kIid = MakeGuid("299FC270-5EE9-11D3-9D7B-00104BA05EBE");

  /// A missing source is not read-only.
  virtual HRESULT WINAPI IsReadOnly(const char* path, void* reserved, BOOL* readOnly) = 0;
  virtual HRESULT WINAPI SetReadOnly(const char* path, void* reserved, BOOL readOnly) = 0;
  /// 0 for a missing source.
  virtual HRESULT WINAPI GetAttributes(const char* path, void* reserved, DWORD* attributes) = 0;
  virtual HRESULT WINAPI SetAttributes(const char* path, void* reserved, DWORD attributes) = 0;
};

extern "C" {

HRESULT WINAPI KW_CreateSourceIOFile(ISourceIO** io);
/// For sources that are kept in libraries; every operation fails.
HRESULT WINAPI KW_CreateSourceIOKWL(IUB_ServiceContainer* owner, ISourceIO** io);
}
