#pragma once

#include "api/batch_source_control.h"
#include "base/counted_object.h"
#include "library/file_records.h"
#include "library/source_control_log.h"
#include "scc/files/local_root.h"
#include "scc/manager.h"

class CKelpService;

/// The source control of a batch caller: one manager in batch mode for the caller's connection. Its service
/// in the caller's container lives apart from it, so that the caller's last `Release` ends it.
class CKelpSourceControl final : public CountedObject<IKelpSourceControl> {
 public:
  CKelpSourceControl(IUB_ServiceContainer* services, KelpConnectInfo* info, const char* password);
  ~CKelpSourceControl() override;

  /// Empty without a manager, and after `SccClose`.
  const UB_InterfacePtr<CSccManager>& manager() const { return manager_; }

  /// Leaves the out pointer alone when the id is refused.
  HRESULT WINAPI QueryInterface(REFIID iid, void** object) override;

  HRESULT WINAPI Connect() override;
  HRESULT WINAPI SccSetTarget(IUB_StringObject* targetFile, UINT flags, IEnumUnknown** libraries) override;
  HRESULT WINAPI SccExcludeLibraryList(LONG count, const char* const* libraries) override;
  HRESULT WINAPI SccRefreshTarget(int rebuildMode) override;
  HRESULT WINAPI GetSccManager(ISccSourceControl** manager) override;
  HRESULT WINAPI IsImportOnly(BOOL* importOnly) override;
  HRESULT WINAPI SccClose() override;
  HRESULT WINAPI SccGetLatestVer(LONG count, const char* const* files) override;

 private:
  HRESULT SetTarget(const std::string& target, UINT flags);
  HRESULT FetchTargetFile();
  HRESULT ReadTarget();
  HRESULT PrepareLibraries();
  HRESULT BootstrapApplication();
  HRESULT RefreshTarget(int rebuildMode);
  void Kelp_BuildImportList();
  void AddMapFileEntries(const LocalRoot& root, const std::string& library);
  HRESULT Kelp_QueryCheckoutStatus(ISccOperations& operations);
  HRESULT FetchImportList(ISccOperations& operations, std::vector<SccFileRecord*>& fetched);
  HRESULT ClearReplacedVersions();
  HRESULT RecordVersions(bool hasVersions);
  void DeleteFetchedFiles(const std::vector<SccFileRecord*>& fetched);
  bool IsImportOnly() const { return refreshFlags_ & kKelpImportOnly; }
  bool DeletesFetchedFiles() const { return !IsImportOnly() && info_ && info_->deleteFetchedFiles; }
  bool LogsAt(LogLevel level) const { return logLevel_ >= static_cast<int>(level); }

  std::string LocalName(std::string_view path) const;
  /// As the record holds it after creation; empty without a record.
  std::string LocalProjectPath() const;
  void MakeManager(const std::string& localPath, const char* password);
  void SetUpLog(ISccSettings& settings);
  void Register();
  void Revoke();

  KelpConnectInfo* info_;
  UB_InterfacePtr<IUB_ServiceContainer> services_;
  IUB_Environment* environment_ = nullptr;
  std::string targetFile_;
  std::string application_;
  std::string applicationLibrary_;
  std::vector<std::string> libraries_;         ///< Of the target, in its order.
  std::vector<std::string> refreshLibraries_;  ///< Those of them that are refreshed.
  std::optional<SccFileList> importList_;      ///< Of the last refresh.
  bool isBootstrapped_ = false;
  UB_InterfacePtr<CSccManager> manager_;
  UB_InterfacePtr<CKelpService> service_;
  int logLevel_ = 0;
  UINT refreshFlags_ = 0;
  bool isCaseSensitive_ = false;
};
