#pragma once

// Trees of named values: the registry, key-store files and the settings of a workspace.

#include "platform/service_container.h"
#include "platform/vm_objects.h"

/// A key of a store. Access masks are the registry's. As a service: the workspace's settings, to read.
struct IUB_SettingsKey : IUnknown {
  static constexpr GUID kIid = MakeGuid("00E541C3-AF00-11D1-BB3E-000086095DDA");

  virtual HRESULT WINAPI OpenKey(IUB_StringObject* name, REGSAM access, IUB_SettingsKey** key) = 0;
  /// Opens the key when it exists.
  virtual HRESULT WINAPI CreateKey(IUB_StringObject* name, REGSAM access, IUB_SettingsKey** key) = 0;
  virtual HRESULT WINAPI DeleteKey(IUB_StringObject* name) = 0;
  virtual HRESULT WINAPI GetValue(IUB_StringObject* name, IUB_StringObject** value) = 0;
  virtual HRESULT WINAPI SetValue(IUB_StringObject* name, IUB_StringObject* value) = 0;
  /// Leaves `value` alone when the name is absent.
  virtual HRESULT WINAPI GetIntValue(IUB_StringObject* name, int* value) = 0;
  virtual HRESULT WINAPI SetIntValue(IUB_StringObject* name, int value) = 0;
  /// Fails past the last value.
  virtual HRESULT WINAPI EnumValue(ULONG index, IUB_StringObject** name, IUB_StringObject** value) = 0;
  virtual HRESULT WINAPI DeleteValue(IUB_StringObject* name) = 0;
  /// Writes the store's changes to its file now, which the release of its last key does silently.
  virtual HRESULT WINAPI Flush() = 0;
};

/// As a service: the workspace's settings, to write.
struct IUB_SettingsStore : IUB_SettingsKey {
  static constexpr GUID kIid = MakeGuid("00E541C2-AF00-11D1-BB3E-000086095DDA");
};

/// The environment's own settings, in the editions without workspaces: an `IUB_SettingsKey`.
inline constexpr GUID SID_UBSettings = MakeGuid("7B1E0A5C-52C4-4D6E-9A30-4B574C494239");

extern "C" {

/// Opens a key of the Windows registry.
HRESULT WINAPI vm_RegOpenKey(HKEY root, IUB_StringObject* path, REGSAM access, IUB_SettingsKey** key);
/// Opens the root key of a key-store file; with write access a missing file is an empty store.
HRESULT WINAPI vm_RegOpenKeyEx(const char* file, REGSAM access, IUB_SettingsKey** key);
HRESULT WINAPI sys_OpenWorkspaceKey(IUB_StringObject* workspaceFile, IUB_ServiceContainer* services,
                                    REGSAM access, IUB_SettingsKey** key);
}
