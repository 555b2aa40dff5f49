#include "scc/batch/batch_source_control.h"

#include "base/host_string.h"
#include "base/paths.h"
#include "base/services.h"
#include "base/text.h"
#include "resources/scc/batch_ids.h"
#include "scc/files/local_root.h"

namespace {

/// The one provider whose names keep their letter case.
constexpr char kCaseSensitiveProvider[] = "CM Synergy";

std::string FieldOf(const char (&field)[KelpConnectInfo::kNameSize]) { return std::string(FieldText(field)); }
std::string FieldOf(const char (&field)[KelpConnectInfo::kPathSize]) { return std::string(FieldText(field)); }

HRESULT KelpConnectResult(HRESULT result) {
  switch (result) {
    case kSccRegistryFailed: return kKelpRegistryFailed;
    case kSccLoadFailed: return kKelpLoadFailed;
    case kSccOpenProjectFailed: return kKelpProjectNotOpened;
    default: return kKelpNotConnected;
  }
}

}  // namespace

/// What the caller's container holds: it answers for the object while the object lives.
class CKelpService final : public CountedObject<IKelpSourceControl> {
 public:
  explicit CKelpService(CKelpSourceControl* owner) : owner_(owner) {}

  void Detach() { owner_ = nullptr; }

  HRESULT WINAPI Connect() override { return owner_ ? owner_->Connect() : E_FAIL; }
  HRESULT WINAPI SccSetTarget(IUB_StringObject* target, UINT flags, IEnumUnknown** libraries) override {
    return owner_ ? owner_->SccSetTarget(target, flags, libraries) : E_FAIL;
  }
  HRESULT WINAPI SccExcludeLibraryList(LONG count, const char* const* libraries) override {
    return owner_ ? owner_->SccExcludeLibraryList(count, libraries) : E_FAIL;
  }
  HRESULT WINAPI SccRefreshTarget(int rebuildMode) override {
    return owner_ ? owner_->SccRefreshTarget(rebuildMode) : E_FAIL;
  }
  /// Says nothing in the log: the log finds its settings through here.
  HRESULT WINAPI GetSccManager(ISccSourceControl** manager) override {
    if (!manager) return E_POINTER;
    *manager = nullptr;
    if (!owner_ || !owner_->manager()) return E_NOINTERFACE;
    return UB_InterfacePtr<ISccSourceControl>(owner_->manager().get()).HandOut(manager);
  }
  HRESULT WINAPI IsImportOnly(BOOL* importOnly) override {
    return owner_ ? owner_->IsImportOnly(importOnly) : E_FAIL;
  }
  HRESULT WINAPI SccClose() override { return owner_ ? owner_->SccClose() : S_OK; }
  HRESULT WINAPI SccGetLatestVer(LONG count, const char* const* files) override {
    return owner_ ? owner_->SccGetLatestVer(count, files) : E_FAIL;
  }

 private:
  CKelpSourceControl* owner_;
};

CKelpSourceControl::CKelpSourceControl(IUB_ServiceContainer* services, KelpConnectInfo* info,
                                       const char* password)
    : info_(info), services_(services), environment_(EnvironmentOf(services)) {
  if (info_) {
    isCaseSensitive_ = FieldOf(info_->provider) == kCaseSensitiveProvider;
    // A path that cannot be resolved, or would not fit back, leaves the record alone and makes no manager.
    if (const auto absolute = AbsolutePath(FieldOf(info_->localProjectPath), CurrentDirectory())) {
      std::string localPath = LocalName(*absolute);
      if (localPath.size() > 1 && localPath.back() == '\\') localPath.pop_back();
      if (localPath.size() < KelpConnectInfo::kPathSize) {
        CopyText(info_->localProjectPath, localPath);
        MakeManager(localPath, password);
      }
    }
  }
  if (services_) Register();
}

CKelpSourceControl::~CKelpSourceControl() {
  // A caller that never closed must not leave a connected manager, nor a service that answers for nothing.
  if (manager_) Guarded([&] { return manager_->Terminate(); });
  Revoke();
}

HRESULT CKelpSourceControl::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid != IID_IUnknown && iid != IKelpSourceControl::kIid) return E_NOINTERFACE;
  return CountedObject::QueryInterface(iid, object);
}

HRESULT CKelpSourceControl::Connect() {
  return Guarded([&]() -> HRESULT {
    if (!manager_) return kKelpNotConnected;
    const HRESULT result = manager_->Initialize();
    if (FAILED(result)) return KelpConnectResult(result);
    const SccStateBlock* block = FetchValue(manager_, &ISccSourceControl::GetStateBlock);
    if (!block || block->state != SccRefreshState::Idle || !block->session) return kKelpNotConnected;
    if (const SccProvider* provider = block->session->provider) {
      info_->capabilities = static_cast<std::uint32_t>(provider->identity().capabilities);
      info_->commentLength = static_cast<std::uint32_t>(provider->identity().commentLength);
    }
    return result;
  });
}

HRESULT CKelpSourceControl::GetSccManager(ISccSourceControl** manager) {
  if (!manager) return E_POINTER;
  *manager = nullptr;
  if (manager_) return UB_InterfacePtr<ISccSourceControl>(manager_.get()).HandOut(manager);
  Guarded([] {
    Scc_LogMessage(LogLevel::Always, PaneAction::Skip, IDS_SCC_NO_INTERFACE,
                   LoadText(IDS_SCC_CANNOT_CONTINUE));
  });
  return E_NOINTERFACE;
}

HRESULT CKelpSourceControl::IsImportOnly(BOOL* importOnly) {
  if (!importOnly) return E_FAIL;
  *importOnly = (refreshFlags_ & kKelpImportOnly) != 0;
  return S_OK;
}

HRESULT CKelpSourceControl::SccClose() {
  return Guarded([&] {
    WriteLog(LogLevel::Always, PaneAction::Skip, "KWKELP_SccClose");
    HRESULT result = S_OK;
    if (const auto manager = std::exchange(manager_, nullptr)) result = manager->Terminate();
    Revoke();
    return result;
  });
}

HRESULT CKelpSourceControl::SccGetLatestVer(LONG count, const char* const* files) {
  return Guarded([&]() -> HRESULT {
    WriteLog(LogLevel::Always, PaneAction::Skip, "KWKELP_SccGetLatestVer");
    if (!manager_) return kKelpNoOperations;
    const auto operations = manager_->operations();
    if (!operations) return kKelpNoOperations;
    const std::string folder = CurrentDirectory();
    if (folder.empty() || count < 0 || (count > 0 && !files)) return E_FAIL;

    std::vector<std::string> names;
    for (LONG index = 0; index < count; ++index) {
      const auto absolute = files[index] ? AbsolutePath(files[index], LocalName(folder)) : std::nullopt;
      if (!absolute) return E_FAIL;
      names.push_back(LocalName(*absolute));
    }
    std::vector<const char*> pointers;
    for (const std::string& name : names) pointers.push_back(name.c_str());
    const HRESULT result = operations->SccGetLatest(count, pointers.data(), nullptr);
    if (logLevel_ >= static_cast<int>(LogLevel::Detail))
      for (const std::string& name : names) WriteLog(LogLevel::Detail, PaneAction::Skip, "\t" + name);
    return result;
  });
}

std::string CKelpSourceControl::LocalName(std::string_view path) const {
  return isCaseSensitive_ ? std::string(path) : ToLower(path);
}

std::string CKelpSourceControl::LocalProjectPath() const {
  return info_ ? FieldOf(info_->localProjectPath) : std::string();
}

void CKelpSourceControl::MakeManager(const std::string& localPath, const char* password) {
  Guarded([&] {
    const SccConnectInfo info{FieldOf(info_->provider), FieldOf(info_->userId), FieldOf(info_->project),
                              FieldOf(info_->auxProject), localPath};
    manager_ = Make<CSccManager>(services_.get(), info, TextOf(password));
    CSccSettings& settings = manager_->settings();
    settings.SetBatchMode(TRUE);
    if (!FieldText(info_->logFile).empty()) SetUpLog(settings);
  });
}

void CKelpSourceControl::SetUpLog(ISccSettings& settings) {
  settings.SetLogFile(UB_MakeString(FieldText(info_->logFile)).get());
  settings.SetLogAppend(info_->logAppend != 0);
  settings.SetLogging(TRUE);
  logLevel_ = FetchValue(&settings, &ISccSettings::GetLogLevel);
  settings.SetDiffFiles(TRUE);
  settings.SetDelGenFiles(info_->deleteFetchedFiles != 0);
}

void CKelpSourceControl::Register() {
  service_ = Make<CKelpService>(this);
  if (FAILED(services_->RegisterService(IKelpSourceControl::kIid, service_.get()))) service_.reset();
}

void CKelpSourceControl::Revoke() {
  if (!service_) return;
  service_->Detach();
  if (services_) {
    const auto registered = GetService<IKelpSourceControl>(services_.get());
    if (registered.get() == service_.get()) services_->RevokeService(IKelpSourceControl::kIid);
  }
  service_.reset();
}

extern "C" {

HRESULT WINAPI KW_CreateKelpSourceControlUsingExtendedInfo(IUB_ServiceContainer* services,
                                                           KelpConnectInfo* info,
                                                           IKelpSourceControl** sourceControl,
                                                           const char* password) {
  if (!sourceControl) return E_POINTER;
  return Guarded([&] {
    const auto made = Make<CKelpSourceControl>(services, info, password);
    return made->QueryInterface(IKelpSourceControl::kIid, reinterpret_cast<void**>(sourceControl));
  });
}

HRESULT WINAPI KW_CreateKelpSourceControlUsingInfo(IUB_ServiceContainer* services, KelpConnectInfo* info,
                                                   IKelpSourceControl** sourceControl) {
  return KW_CreateKelpSourceControlUsingExtendedInfo(services, info, sourceControl, nullptr);
}
}
