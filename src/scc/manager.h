#pragma once

#include <mutex>

#include "base/counted_object.h"
#include "library/source_control_log.h"
#include "scc/files/case_name_map.h"
#include "scc/lists/target_lists.h"
#include "scc/operations/file_set_aside.h"
#include "scc/operations/operations.h"
#include "scc/provider/provider.h"
#include "scc/settings/settings.h"
#include "scc/status/refresh_watcher.h"
#include "scc/status/status_table.h"

/// The source control of a workspace. It is made of parts that each guard their own data, so any thread may
/// call it, and no lock on data is held while the provider runs.
class CSccManager final : public CountedObject<ISccSourceControl> {
 public:
  /// Throws when the container has no environment record.
  CSccManager(IUB_ServiceContainer* services, SccConnectInfo info, std::string_view password = {});

  /// Empty for null.
  static UB_InterfacePtr<CSccManager> Of(ISccSourceControl* sourceControl);

  IUB_Environment& environment() const { return environment_; }
  IUB_ServiceContainer* services() const { return services_.get(); }
  CSccSettings& settings() const { return *settings_; }
  SccStatusTable& statuses() { return statuses_; }
  WaitingFiles& waitingFiles() { return waitingFiles_; }
  SccRefreshWatcher& refresh() { return refresh_; }
  UB_InterfacePtr<ISccOperations> operations() { return &operations_; }

  /// Empty when not connected. An operation takes it once and keeps it to its end.
  ProviderPtr provider() const { return connection().provider; }

  /// How GetStatus (true) or PeekStatus (false) judges a status from the table.
  SccFreshness FreshnessRule(bool mustBeFresh) const;

  /// The name as the provider must get it.
  std::string RealCaseName(std::string_view file) const;

  /// `ISccSettings` is an object of its own. The out pointer is left alone when the id is refused.
  HRESULT WINAPI QueryInterface(REFIID iid, void** object) override;

  HRESULT WINAPI Initialize() override;
  HRESULT WINAPI Terminate() override;
  HRESULT WINAPI IsActive(BOOL* active) override;
  HRESULT WINAPI OpenTargetList(IUB_ServiceContainer* services, IUB_StringObject* target, UINT flags,
                                IObjectList** list) override;
  HRESULT WINAPI GetStateBlock(SccStateBlock** block) override;
  HRESULT WINAPI GetStatus(const char* file, SccStatus* status, char* version) override;
  HRESULT WINAPI PeekStatus(const char* file, SccStatus* status, char* version) override;
  HRESULT WINAPI SetRefreshStatus(const char* file, SccStatus status, const char* version) override;
  HRESULT WINAPI FormatStatusText(SccStatus status, char* text) override;
  HRESULT WINAPI InvalidateStatus(const char* file) override;
  HRESULT WINAPI ChangeConnection(BOOL closeFirst, const char* provider, const char* userId,
                                  const char* project, const char* auxProject,
                                  const char* localRoot) override;
  HRESULT WINAPI RefreshTargetLists(IUB_ServiceContainer* services, IEnumUnknown* items, BOOL add) override;
  HRESULT WINAPI SaveTargetLists(BOOL commit) override;
  HRESULT WINAPI BatchDiff(VmList* records, IUB_Collection* libraries, UINT flags) override;
  HRESULT WINAPI WriteLocalFile(const char* path, const void* data, DWORD size, UINT flags) override;
  HRESULT WINAPI ControlRefresh(RefreshCommand command) override;
  HRESULT WINAPI UpdateOfflineStatusCache(int firstLogKind, int lastLogKind) override;
  HRESULT WINAPI RefreshStatusList(RefreshStatusParams* names) override;
  HRESULT WINAPI SetProgress(std::uint16_t percent) override;
  HRESULT WINAPI GetProgress(std::uint16_t* percent) override;
  HRESULT WINAPI SetThreadHandle(HANDLE thread) override;
  HRESULT WINAPI GetThreadHandle(HANDLE* thread) override;
  HRESULT WINAPI IsMultiThreaded(BOOL* multiThreaded) override;
  HRESULT WINAPI IsCaseSensitive(BOOL* caseSensitive) override;
  HRESULT WINAPI GetCaseSensitiveFileName(const char* file, char* realName) override;
  HRESULT WINAPI IsMultiCheckout(BOOL* multiCheckout) override;
  HRESULT WINAPI IsCheckoutNoLock(BOOL* noLock) override;

 private:
  /// What is there only while the manager is connected.
  struct Connection {
    ProviderPtr provider;
    std::shared_ptr<SccCaseNameMap> caseNames;  ///< Only for a provider that minds the case of paths.
  };

  ~CSccManager() override;

  Connection connection() const;
  void SetConnection(Connection connection);
  HRESULT ReadStatus(const char* file, SccStatus* status, char* version, bool mustBeFresh);

  HRESULT StartOffline();
  HRESULT StartOnline();
  void GoOfflineAfterFailure(const std::string& providerName);
  void AdaptTo(const ProviderPtr& provider, bool hasRevisions);
  HRESULT RestoreCacheFile(bool keepsVersions);
  void Scc_LoadWorkspaceMetadata();
  void StartFirstRefresh();
  void Disconnect(SccProvider& provider);
  HRESULT MoveToProject(SccProvider& provider, bool closeFirst, const SccConnectInfo& info);

  UB_InterfacePtr<IUB_ServiceContainer> services_;
  IUB_Environment& environment_;
  const std::string cacheFile_;  ///< Empty when there is none.
  const UB_InterfacePtr<CSccSettings> settings_;
  SccStatusTable statuses_;
  WaitingFiles waitingFiles_;
  SccRefreshWatcher refresh_;
  SccOperations operations_{*this};
  SccTargetLists targetLists_;

  /// Takes connecting, changing and terminating in turn. No refresh ever waits for it.
  std::recursive_mutex lifecycle_;
  mutable Monitor connectionLock_;
  Connection connection_;

  std::atomic<bool> isMultiThreaded_ = true;
  std::atomic<BOOL> multiCheckout_ = FALSE;
  std::atomic<bool> checkoutNoLock_ = false;
};
