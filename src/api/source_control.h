#pragma once

// The source control of a workspace: one object that answers all three interfaces.

#include "api/scc_records.h"
#include "platform/environment.h"
#include "platform/vm_objects.h"

struct IObjectList;

// Why `GetStatus` has no answer.
inline constexpr HRESULT kSccStatusTooOld = static_cast<HRESULT>(0x80000000);
inline constexpr HRESULT kSccStatusUnknown = static_cast<HRESULT>(0x80000001);
inline constexpr HRESULT kSccStatusStale = static_cast<HRESULT>(0x80000002);

// What an operation answers besides S_OK and E_FAIL. Neither is a failure code, and neither is success.
inline constexpr HRESULT kSccCancelled = 1;
inline constexpr HRESULT kSccReloadFile = 4;

// Why `Initialize` or `ChangeConnection` failed. The low word is the id of a message.
inline constexpr HRESULT kSccRegistryFailed = static_cast<HRESULT>(0x80001B5F);
inline constexpr HRESULT kSccLoadFailed = static_cast<HRESULT>(0x80001B63);
inline constexpr HRESULT kSccInitializeFailed = static_cast<HRESULT>(0x80001B67);
inline constexpr HRESULT kSccOpenProjectFailed = static_cast<HRESULT>(0x80001B83);

// What `WriteLocalFile` answers. Only the first two mean that the file was written.
inline constexpr HRESULT kSccFileWritten = 1;
inline constexpr HRESULT kSccFileReplaced = 2;  ///< In the place of a read-only copy.
inline constexpr HRESULT kSccFileWriteFailed = 4;
inline constexpr HRESULT kSccFileNotCreated = static_cast<HRESULT>(0x80000003);
inline constexpr HRESULT kSccFileDeclined = static_cast<HRESULT>(0x80000004);  ///< Also when not connected.

enum SccWriteFlags : UINT {
  kSccWriteReplaceReadOnly = 0x1,  ///< After a question, unless the settings waive it.
  kSccWriteReportErrors = 0x2,
};

/// The flags of `Status2002` and `StatusAndDiff2002`.
enum SccQueryFlags : UINT {
  kSccQueryFromCache = 0x00,    ///< The cached status while it is fresh, and the provider's otherwise.
  kSccQueryAskProvider = 0x01,  ///< Also for files whose cached status is fresh.
  kSccQueryUpdateCache = 0x04,
  kSccQueryNeverOutOfDate = 0x08,
  kSccQueryCompareVersions = 0x10,
  kSccQueryDuringRefresh = 0x20,
};

/// How to find out whether an entry differs from its archived version.
enum SccDiffStrategy : UINT {
  kSccDiffConfigured = 0x01,  ///< Stands for the strategy of the settings.
  kSccDiffVersionNumber = 0x02,
  kSccDiffOutOfDateFlag = 0x04,
  kSccDiffTempVsLocal = 0x08,
  kSccDiffProvider = 0x10,
  kSccDiffStatusIsCurrent = 0x20,
};

/// For `BatchDiff`: the records that are current lose their `kImport`.
inline constexpr UINT kSccSkipCurrentFiles = 0x1;

enum class RefreshCommand : int { Begin = 0, Run = 1, End = 2, Queue = 3 };

/// The connection, the status cache and its refresh. Version buffers hold `kSccVersionSize` bytes.
struct ISccSourceControl : IUnknown {
  static constexpr GUID kIid = MakeGuid("DF567F30-3477-11D3-9D63-00104BA05EBE");

  virtual HRESULT WINAPI Initialize() = 0;
  virtual HRESULT WINAPI Terminate() = 0;
  /// Offline counts as active.
  virtual HRESULT WINAPI IsActive(BOOL* active) = 0;
  virtual HRESULT WINAPI OpenTargetList(IUB_ServiceContainer* services, IUB_StringObject* target, UINT flags,
                                        IObjectList** list) = 0;
  /// The block lives as long as this object.
  virtual HRESULT WINAPI GetStateBlock(SccStateBlock** block) = 0;
  /// The cached status, while it is fresh.
  virtual HRESULT WINAPI GetStatus(const char* file, SccStatus* status, char* version) = 0;
  /// The cached status, however old.
  virtual HRESULT WINAPI PeekStatus(const char* file, SccStatus* status, char* version) = 0;
  virtual HRESULT WINAPI SetRefreshStatus(const char* file, SccStatus status, const char* version) = 0;
  /// `text` has room for MAX_PATH bytes.
  virtual HRESULT WINAPI FormatStatusText(SccStatus status, char* text) = 0;
  virtual HRESULT WINAPI InvalidateStatus(const char* file) = 0;
  virtual HRESULT WINAPI ChangeConnection(BOOL closeFirst, const char* provider, const char* userId,
                                          const char* project, const char* auxProject,
                                          const char* localRoot) = 0;
  virtual HRESULT WINAPI RefreshTargetLists(IUB_ServiceContainer* services, IEnumUnknown* items,
                                            BOOL add) = 0;
  virtual HRESULT WINAPI SaveTargetLists(BOOL commit) = 0;
  virtual HRESULT WINAPI BatchDiff(VmList* records, IUB_Collection* libraries, UINT flags) = 0;
  virtual HRESULT WINAPI WriteLocalFile(const char* path, const void* data, DWORD size, UINT flags) = 0;
  virtual HRESULT WINAPI ControlRefresh(RefreshCommand command) = 0;
  virtual HRESULT WINAPI UpdateOfflineStatusCache(int firstLogKind, int lastLogKind) = 0;
  /// Takes the names over, also when it fails.
  virtual HRESULT WINAPI RefreshStatusList(RefreshStatusParams* names) = 0;
  virtual HRESULT WINAPI SetProgress(std::uint16_t percent) = 0;
  virtual HRESULT WINAPI GetProgress(std::uint16_t* percent) = 0;
  /// The thread of a caller of `RefreshStatusList`, which `Terminate` waits for and closes. The previous
  /// handle is the caller's to close.
  virtual HRESULT WINAPI SetThreadHandle(HANDLE thread) = 0;
  virtual HRESULT WINAPI GetThreadHandle(HANDLE* thread) = 0;
  virtual HRESULT WINAPI IsMultiThreaded(BOOL* multiThreaded) = 0;
  virtual HRESULT WINAPI IsCaseSensitive(BOOL* caseSensitive) = 0;
  /// `realName` has room for MAX_PATH bytes.
  virtual HRESULT WINAPI GetCaseSensitiveFileName(const char* file, char* realName) = 0;
  virtual HRESULT WINAPI IsMultiCheckout(BOOL* multiCheckout) = 0;
  virtual HRESULT WINAPI IsCheckoutNoLock(BOOL* noLock) = 0;
};

/// The operations on files. `options` is what the provider's own options dialog gave, or null.
struct ISccOperations : IUnknown {
  static constexpr GUID kIid = MakeGuid("6F7E5E30-990A-11D3-9DA2-00104BA05EBE");

  using Names = SccNames;

  virtual HRESULT WINAPI SccGetLatest(LONG count, Names files, void* options) = 0;
  virtual HRESULT WINAPI SccCheckout(LONG count, Names files, const char* comment, void* options) = 0;
  virtual HRESULT WINAPI SccCheckin(LONG count, Names files, const char* comment, void* options) = 0;
  virtual HRESULT WINAPI SccUncheckout(LONG count, Names files, void* options) = 0;
  virtual HRESULT WINAPI SccAdd(LONG count, Names files, const char* comment, void* options,
                                LONG* fileFlags) = 0;
  virtual HRESULT WINAPI SccRemove(LONG count, Names files, const char* comment, void* options) = 0;
  virtual HRESULT WINAPI SccDiffFile(const char* file, BOOL deleteAfter, BOOL quiet) = 0;
  virtual HRESULT WINAPI DIFF2002(const char* file, const char* library, const char* entry, UINT strategy,
                                  SccStatus* status, const char* revision) = 0;
  virtual HRESULT WINAPI SccHistory(LONG count, Names files, void* options) = 0;
  virtual HRESULT WINAPI SccProperties(const char* file) = 0;
  virtual HRESULT WINAPI Status2002(LONG count, Names files, UINT query, SccStatus* statuses, char** versions,
                                    char** revisions) = 0;
  virtual HRESULT WINAPI StatusAndDiff2002(LONG count, Names files, Names libraries, Names entries,
                                           UINT query, UINT strategy, SccStatus* statuses,
                                           char** versions) = 0;
  virtual HRESULT WINAPI SccQueryInfoBatch(LONG count, Names files, SccStatus* statuses) = 0;
  virtual HRESULT WINAPI ProbeQueryInfoEx(BOOL* available) = 0;
  virtual HRESULT WINAPI ProbeCheckoutEx(BOOL* available) = 0;
  virtual HRESULT WINAPI ProbeCheckinEx(BOOL* available) = 0;
  virtual HRESULT WINAPI ProbeUncheckoutEx(BOOL* available) = 0;
  virtual HRESULT WINAPI SccQueryInfoEx(LONG count, Names files, SccStatus* statuses,
                                        SccExCallbackBlock* block) = 0;
  virtual HRESULT WINAPI SccCheckinEx(LONG count, Names files, const char* comment, void* options,
                                      SccExCallbackBlock* block) = 0;
  virtual HRESULT WINAPI SccCheckoutEx(LONG count, Names files, const char* comment, void* options,
                                       SccExCallbackBlock* block) = 0;
  virtual HRESULT WINAPI SccUncheckoutEx(LONG count, Names files, void* options,
                                         SccExCallbackBlock* block) = 0;
  virtual HRESULT WINAPI RunProviderTool() = 0;
  virtual HRESULT WINAPI CompareEntryWithFile(const char* library, const char* entry, const char* file,
                                              SccStatus* status) = 0;
  /// The names as the provider must get them; `FreeFileNames` frees the array.
  virtual HRESULT WINAPI PrepareFileNames(LONG count, Names files, char*** prepared) = 0;
  virtual HRESULT WINAPI FreeFileNames(LONG count, char** prepared) = 0;
};

/// The settings of a connection. A text that is not set comes out as null.
struct ISccSettings : IUnknown {
  static constexpr GUID kIid = MakeGuid("D1A20970-88A8-11D3-9D8F-00104BA05EBE");

  /// Fails when there is none.
  virtual HRESULT WINAPI GetLogFile(IUB_StringObject** path) = 0;
  /// Also turns logging on.
  virtual HRESULT WINAPI SetLogFile(IUB_StringObject* path) = 0;
  virtual HRESULT WINAPI SetProvider(IUB_StringObject* provider) = 0;
  virtual HRESULT WINAPI GetProvider(IUB_StringObject** provider) = 0;
  virtual HRESULT WINAPI SetUserID(IUB_StringObject* userId) = 0;
  virtual HRESULT WINAPI GetUserID(IUB_StringObject** userId) = 0;
  virtual HRESULT WINAPI SetProject(IUB_StringObject* project) = 0;
  virtual HRESULT WINAPI GetProject(IUB_StringObject** project) = 0;
  virtual HRESULT WINAPI SetAuxProject(IUB_StringObject* auxProject) = 0;
  virtual HRESULT WINAPI GetAuxProject(IUB_StringObject** auxProject) = 0;
  virtual HRESULT WINAPI SetLocalRoot(IUB_StringObject* folder) = 0;
  virtual HRESULT WINAPI GetLocalRoot(IUB_StringObject** folder) = 0;
  virtual HRESULT WINAPI Reload() = 0;
  virtual HRESULT WINAPI GetLogging(BOOL* logging) = 0;
  virtual HRESULT WINAPI SetLogging(BOOL logging) = 0;
  virtual HRESULT WINAPI GetLogAppend(BOOL* append) = 0;
  virtual HRESULT WINAPI SetLogAppend(BOOL append) = 0;
  virtual HRESULT WINAPI GetCheckinComments(BOOL* required) = 0;
  virtual HRESULT WINAPI GetOffline(BOOL* ask) = 0;
  virtual HRESULT WINAPI SetDelGenFiles(BOOL deleteGenerated) = 0;
  virtual HRESULT WINAPI GetDelGenFiles(BOOL* deleteGenerated) = 0;
  virtual HRESULT WINAPI GetRefreshRate(int* minutes) = 0;
  virtual HRESULT WINAPI SetDiffFiles(BOOL diff) = 0;
  virtual HRESULT WINAPI GetDiffFiles(BOOL* diff) = 0;
  /// 0 while logging is off.
  virtual HRESULT WINAPI GetLogLevel(int* level) = 0;
  virtual HRESULT WINAPI SetBatchMode(BOOL batch) = 0;
  virtual HRESULT WINAPI GetBatchMode(BOOL* batch) = 0;
  virtual HRESULT WINAPI SetDiffStrategy(int strategy) = 0;
  virtual HRESULT WINAPI GetDiffStrategy(int* strategy) = 0;
  virtual HRESULT WINAPI GetClobberFiles(BOOL* clobber) = 0;
  /// The number of files in one call of the provider.
  virtual HRESULT WINAPI GetMaxArraySize(int* files) = 0;
  virtual HRESULT WINAPI GetPassword(IUB_StringObject** password) = 0;
  virtual HRESULT WINAPI SetNewConnection(BOOL isNew) = 0;
  virtual HRESULT WINAPI GetNewConnection(BOOL* isNew) = 0;
  /// The log level of the provider's own messages.
  virtual HRESULT WINAPI SetMessageLevel(int level) = 0;
  virtual HRESULT WINAPI GetMessageLevel(int* level) = 0;
};

extern "C" {

/// Makes the source control of the open workspace, not yet connected.
HRESULT WINAPI KW_CreateSourceControl(IUB_ServiceContainer* services, ISccSourceControl** sourceControl);
HRESULT WINAPI KW_GetSourceControl(IUB_ServiceContainer* services, ISccSourceControl** sourceControl);
BOOL WINAPI KW_IsSourceControlConfigured(IUB_Environment* environment);
BOOL WINAPI KW_IsWorkspaceEditable(IUB_ServiceContainer* services);
BOOL WINAPI KW_IsTargetEditable(IUB_ServiceContainer* services, IUB_StringObject* targetFile);
}
