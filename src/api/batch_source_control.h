#pragma once

// Source control for the batch library interface, which drives libraries and the provider without a window.
// The caller describes the connection in a `KelpConnectInfo` and keeps it alive as long as the object.

#include <cstddef>

#include "api/source_control.h"
#include "platform/service_container.h"

struct KelpConnectInfo {
  static constexpr std::size_t kNameSize = 32;
  static constexpr std::size_t kPathSize = 301;

  std::uint32_t reserved1;
  char provider[kNameSize];
  std::uint32_t capabilities;  ///< Written by `Connect`.
  char userId[kNameSize];
  char project[kPathSize];
  char localProjectPath[kPathSize];  ///< Rewritten at creation: absolute, and without a closing backslash.
  char auxProject[kPathSize];
  char logFile[kPathSize];  ///< Empty leaves the log as the settings have it.
  std::uint32_t reserved2[2];
  std::uint32_t commentLength;  ///< Written by `Connect`.
  std::uint32_t logAppend;
  std::uint32_t reserved3;
  std::uint32_t deleteFetchedFiles;  ///< Delete what the refresh fetched once it is imported.
};
static_assert(offsetof(KelpConnectInfo, capabilities) == 36 && offsetof(KelpConnectInfo, project) == 72 &&
              offsetof(KelpConnectInfo, localProjectPath) == 373 &&
              offsetof(KelpConnectInfo, logFile) == 975 && offsetof(KelpConnectInfo, reserved2) == 1276 &&
              offsetof(KelpConnectInfo, commentLength) == 1284 &&
              offsetof(KelpConnectInfo, deleteFetchedFiles) == 1296 && sizeof(KelpConnectInfo) == 1300);

/// What the batch operations answer besides `S_OK` and the platform's codes.
enum KelpResult : HRESULT {
  kKelpBadLibraryNames = -1,
  kKelpNoApplicationLibrary = -5,
  kKelpNotInRefreshList = -6,
  kKelpLibraryNotCreated = -7,
  kKelpNoApplication = -13,
  kKelpFailed = -22,
  kKelpRegistryFailed = -23,
  kKelpLoadFailed = -24,
  kKelpNotConnected = -25,
  kKelpProjectNotOpened = -26,
  kKelpTargetNotFetched = -27,
  kKelpTargetUnreadable = -28,
  kKelpNoOperations = -29,
};

/// Refresh flags of `SccSetTarget`.
enum KelpRefreshFlags : UINT {
  kKelpRefreshAll = 0x1,
  kKelpRefreshOutOfDate = 0x2,  ///< Leaves out the files whose version the library holds already.
  kKelpImportOnly = 0x4,        ///< Takes the target, map files and sources as they lie on disk.
  kKelpExcludeCheckout = 0x8,   ///< Leaves out the files that the user has checked out.
};

/// The rebuild of `SccRefreshTarget`; any other value migrates.
enum KelpRebuildMode : int {
  kKelpFullRebuild = 0,
  kKelpIncrementalRebuild = 1,
  kKelpMigrateRebuild = 2,
};

/// Registered in the caller's container while it is open, so that the module's source control finds the
/// manager through it.
struct IKelpSourceControl : IUnknown {
  static constexpr GUID kIid = MakeGuid("10605061-A381-43F2-97DF-69782F6A00EA");

  virtual HRESULT WINAPI Connect() = 0;
  virtual HRESULT WINAPI SccSetTarget(IUB_StringObject* targetFile, UINT flags, IEnumUnknown** libraries) = 0;
  virtual HRESULT WINAPI SccExcludeLibraryList(LONG count, const char* const* libraries) = 0;
  virtual HRESULT WINAPI SccRefreshTarget(int rebuildMode) = 0;
  virtual HRESULT WINAPI GetSccManager(ISccSourceControl** manager) = 0;
  virtual HRESULT WINAPI IsImportOnly(BOOL* importOnly) = 0;
  virtual HRESULT WINAPI SccClose() = 0;
  virtual HRESULT WINAPI SccGetLatestVer(LONG count, const char* const* files) = 0;
};

extern "C" {

/// `password` is handed to the provider, and may be null.
HRESULT WINAPI KW_CreateKelpSourceControlUsingExtendedInfo(IUB_ServiceContainer* services,
                                                           KelpConnectInfo* info,
                                                           IKelpSourceControl** sourceControl,
                                                           const char* password);
HRESULT WINAPI KW_CreateKelpSourceControlUsingInfo(IUB_ServiceContainer* services, KelpConnectInfo* info,
                                                   IKelpSourceControl** sourceControl);
}
