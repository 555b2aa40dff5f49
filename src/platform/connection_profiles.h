#pragma once

// The environment's database connection profiles.

#include "platform/service_container.h"
#include "platform/vm_objects.h"

/// A service of the environment.
struct IUB_ProfileExport : IUnknown {
  static constexpr GUID kIid = MakeGuid("7B1E0A5D-52C4-4D6E-9A30-4B574C494239");

  /// The name of the profile that the environment connects with; empty for none.
  virtual HRESULT WINAPI GetCurrentProfile(IUB_StringObject** name) = 0;
  /// Writes the profile into a profile file as the section of its name.
  virtual HRESULT WINAPI ExportProfile(const char* name, const char* file, BOOL replace, UINT flags) = 0;
};
