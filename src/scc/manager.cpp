/*
 * Answers the source control interface by checking pointers and passing the work to the status
 * table, the target lists, the refresh watcher or the operations. Status queries meet in
 * ReadStatus, where a freshness rule goes along to judge the table's entry. The provider and the
 * map of case names are copied out together under a short lock, so a call keeps its provider alive
 * while another thread disconnects. Connecting and terminating replace that pair as a whole.
 */
#include "scc/manager.h"

#include "base/paths.h"
#include "base/services.h"
#include "library/file_records.h"
#include "platform/workspace.h"
#include "scc/files/local_file_writer.h"
#include "scc/status/batch_diff.h"
#include "scc/status/cache_file.h"
#include "scc/status/status_text.h"
#include "scc/status/stored_statuses.h"

namespace {

/// Answered with the manager itself, inside the module only.
constexpr GUID kManagerId = MakeGuid("7B1E0B40-52C4-4D6E-9A30-4B574C494239");

IUB_Environment& RequiredEnvironment(IUB_ServiceContainer* services) {
  IUB_Environment* environment = EnvironmentOf(services);
  if (!environment) throw ResultError(E_FAIL);
  return *environment;
}

// A workspace path without an extension, the empty path included, gives an empty name.
// UpdateOfflineStatusCache then answers E_FAIL instead of writing.
std::string CacheFileOf(IUB_ServiceContainer* services) {
  const std::string workspace = FetchText(GetService<IUB_Workspace>(services), &IUB_Workspace::GetFileName);
  return WithoutExtension(workspace) == workspace ? "" : WithExtension(workspace, kCacheExtension);
}

// Turns "C:\work\" into "C:\work". The parameter is a copy, so the caller's record keeps its
// backslash.
SccConnectInfo WithoutClosingBackslash(SccConnectInfo info) {
  if (EndsWithChar(info.localRoot, '\\')) info.localRoot.pop_back();
  return info;
}

/// Frees the list, the set and their contents.
std::vector<RefreshRequest> TakeRequests(Pool* pool, RefreshStatusParams& params) {
  // The pointers are taken out of the caller's structure and nulled there, so that the contents
  // have one owner from here on.
  const SccFileList records(pool, std::exchange(params.records, nullptr));
  // Declared before the hash on purpose: locals are destroyed in reverse order, so the hash goes
  // first, while its keys are still valid, and the keys are freed after it.
  std::vector<PoolPtr<char>> keys;
  const UniqueHandle<VmHash*, vm_HashDestroy> names(std::exchange(params.names, nullptr));

  std::vector<RefreshRequest> requests;
  std::unordered_set<const char*> seenKeys;
  for (const SccFileRecord* record : records.records()) {
    if (!record->localPath) continue;
    // The hash gives back its own stored key, which may be a separate allocation or the record's
    // own path. Two records with the same path find the same key, and the set lets it be queued
    // for freeing once. A key that is the record's path is left out, because the record list frees
    // it.
    char* key = names ? vm_HashFind(names.get(), record->localPath) : nullptr;
    if (key && seenKeys.insert(key).second && key != record->localPath)
      keys.emplace_back(key, PoolDeleter{pool});
    requests.push_back(
        {record->localPath, std::string(TextOf(record->library)), std::string(TextOf(record->fileName))});
  }
  return requests;
}

}  // namespace

// Members are initialised in the order of the class, so the environment is known before the
// settings and the watcher take it. No connection is made here; that is left to Initialize.
CSccManager::CSccManager(IUB_ServiceContainer* services, SccConnectInfo info, std::string_view password)
    : services_(services),
      environment_(RequiredEnvironment(services)),
      cacheFile_(CacheFileOf(services)),
      settings_(Make<CSccSettings>(environment_, WithoutClosingBackslash(std::move(info)), password)),
      refresh_(*this, environment_) {}

// Does nothing after Terminate, which has emptied the connection. It covers a manager released
// without that call.
CSccManager::~CSccManager() {
  if (connection_.provider) Guarded([this] { connection_.provider->Scc_Disconnect(); });
}

// Asking by a private id takes the place of a cast: an object of another class does not know the
// id, and the pointer stays empty.
UB_InterfacePtr<CSccManager> CSccManager::Of(ISccSourceControl* sourceControl) {
  UB_InterfacePtr<CSccManager> manager;
  if (sourceControl) sourceControl->QueryInterface(kManagerId, manager.putVoid());
  return manager;
}

// Falls back to the name as given, both when there is no map and when the map does not know the
// file, so callers need not tell the cases apart.
std::string CSccManager::RealCaseName(std::string_view file) const {
  const auto caseNames = connection().caseNames;
  return (caseNames ? caseNames->GetCaseSensitiveFileName(file) : std::nullopt).value_or(std::string(file));
}

HRESULT CSccManager::QueryInterface(REFIID iid, void** object) {
  if (iid == ISccSettings::kIid) return settings_->QueryInterface(iid, object);
  if (iid == ISccOperations::kIid) return operations().HandOut(reinterpret_cast<ISccOperations**>(object));
  if (iid == kManagerId) return UB_InterfacePtr(this).HandOut(reinterpret_cast<CSccManager**>(object));
  return iid == IID_IUnknown || iid == kIid ? CountedObject::QueryInterface(iid, object) : E_NOINTERFACE;
}

// Offline counts as active. The state is None before Initialize and again after Terminate.
HRESULT CSccManager::IsActive(BOOL* active) {
  return HandOutValue(refresh_.state() != SccRefreshState::None, active, E_FAIL);
}

HRESULT CSccManager::GetStateBlock(SccStateBlock** block) {
  return HandOutValue(&refresh_.stateBlock(), block, E_FAIL);
}

HRESULT CSccManager::OpenTargetList(IUB_ServiceContainer* services, IUB_StringObject* target, UINT flags,
                                    IObjectList** list) {
  // Cleared before the checks, so the caller finds null after a failure, not an old pointer.
  if (list) *list = nullptr;
  if (!services || !target || !list) return E_FAIL;
  return Guarded([&] {
    return targetLists_.Scc_OpenTargetList(services, std::string(UB_StringText(target)), flags).HandOut(list);
  });
}

HRESULT CSccManager::RefreshTargetLists(IUB_ServiceContainer* services, IEnumUnknown* items, BOOL add) {
  if (!services || !items) return E_FAIL;
  return Guarded([&] {
    UB_InterfacePtr<PainterService> painter;
    Check(services->GetService(SID_UBPainter, painter.putVoid()));
    if (!painter->activeBrowser()) return E_FAIL;
    return targetLists_.Scc_RefreshTargetLists(services, *painter, items, add);
  });
}

HRESULT CSccManager::SaveTargetLists(BOOL commit) {
  return Guarded([&] { return targetLists_.Scc_ForEachListEntry(commit); });
}

HRESULT CSccManager::GetStatus(const char* file, SccStatus* status, char* version) {
  // Offline there is no provider to bring a status up to date, so the call judges the entry just
  // as PeekStatus does.
  return ReadStatus(file, status, version, refresh_.state() != SccRefreshState::Offline);
}

HRESULT CSccManager::PeekStatus(const char* file, SccStatus* status, char* version) {
  return ReadStatus(file, status, version, false);
}

HRESULT CSccManager::SetRefreshStatus(const char* file, SccStatus status, const char* version) {
  if (!file) return E_FAIL;
  return Guarded([&] {
    const std::string_view given = TextOf(version);
    // A null or empty version normally leaves the stored one alone. For a file that is not
    // controlled or is deleted it is stored as empty instead, since an old version would no longer
    // apply.
    const bool setsVersion = !given.empty() || status == kSccNotControlled || status == kSccDeleted;
    const bool isStored =
        statuses_.Store(file, status, setsVersion ? std::optional(given) : SccStatusTable::kKeep);
    if (settings_->logLevel() >= static_cast<int>(LogLevel::Trace)) {
      std::string line = "SetRefreshStatus: " + (file + SccStatusText(status));
      if (version || setsVersion) line.append("  Version: ").append(given.empty() ? "NULL" : given);
      WriteLog(LogLevel::Trace, PaneAction::Skip, line);
    }
    return isStored ? S_OK : E_FAIL;
  });
}

// The caller's buffer must have room for MAX_PATH characters, as no size is passed.
HRESULT CSccManager::FormatStatusText(SccStatus status, char* text) {
  return text ? Guarded([&] { CopyText({text, MAX_PATH}, SccStatusText(status)); }) : E_FAIL;
}

HRESULT CSccManager::InvalidateStatus(const char* file) {
  return file ? Guarded([&] { return statuses_.MarkRestored(file) ? S_OK : kSccStatusUnknown; }) : E_FAIL;
}

HRESULT CSccManager::BatchDiff(VmList* records, IUB_Collection* libraries, UINT flags) {
  return Guarded([&] { return CompareRecordsWithArchive(*this, records, libraries, flags); });
}

HRESULT CSccManager::WriteLocalFile(const char* path, const void* data, DWORD size, UINT flags) {
  // Null data is accepted with size 0, which asks for an empty file.
  if (!path || (!data && size > 0)) return kSccFileNotCreated;
  return Guarded([&] {
    const ProviderPtr connected = provider();
    if (!connected) return kSccFileDeclined;
    // Held until the block ends, and so throughout the write. A claim that is refused gives the
    // same answer as a missing provider.
    const SccLocalFilesClaim claim;
    if (!claim.isGranted()) return kSccFileDeclined;
    return WriteProjectFile(*connected, *settings_, path, {static_cast<const char*>(data), size}, flags);
  });
}

HRESULT CSccManager::ControlRefresh(RefreshCommand command) {
  return Guarded([&] { refresh_.Control(command); });
}

HRESULT CSccManager::UpdateOfflineStatusCache(int firstLogKind, int lastLogKind) {
  return Guarded([&] {
    // Without a provider nothing is saved, so an offline session does not overwrite the cache it
    // was started from.
    if (!provider() || cacheFile_.empty()) return E_FAIL;
    return SaveOfflineStatusCache(statuses_, cacheFile_, PaneAction{firstLogKind}, PaneAction{lastLogKind});
  });
}

// The records and names in the structure are used up even when the refresh fails, because they are
// taken before it starts.
HRESULT CSccManager::RefreshStatusList(RefreshStatusParams* names) {
  if (!names) return E_FAIL;
  return Guarded(
      [&] { return refresh_.RefreshNow(TakeRequests(environment_.pool, *names)) ? S_OK : E_FAIL; });
}

HRESULT CSccManager::SetProgress(std::uint16_t percent) {
  refresh_.SetProgress(percent);
  return S_OK;
}

HRESULT CSccManager::GetProgress(std::uint16_t* percent) {
  return HandOutValue(refresh_.progress(), percent, E_FAIL);
}

HRESULT CSccManager::SetThreadHandle(HANDLE thread) {
  refresh_.SetWorkerThread(thread);
  return S_OK;
}

HRESULT CSccManager::GetThreadHandle(HANDLE* thread) {
  return HandOutValue(refresh_.workerThread(), thread, E_FAIL);
}

HRESULT CSccManager::IsMultiThreaded(BOOL* multiThreaded) {
  return HandOutValue(isMultiThreaded_, multiThreaded, E_FAIL);
}

HRESULT CSccManager::IsCaseSensitive(BOOL* caseSensitive) {
  return HandOutValue(connection().caseNames != nullptr, caseSensitive, E_FAIL);
}

HRESULT CSccManager::GetCaseSensitiveFileName(const char* file, char* realName) {
  const auto caseNames = connection().caseNames;
  if (!caseNames || !file || !realName) return E_FAIL;
  return Guarded([&] {
    const auto real = caseNames->GetCaseSensitiveFileName(file);
    // When the map does not know the file, the given name is still copied out and E_FAIL marks it
    // as unconfirmed. When there is no map at all, the buffer is not touched.
    return CopyText({realName, MAX_PATH}, real.value_or(file)) && real ? S_OK : E_FAIL;
  });
}

HRESULT CSccManager::IsMultiCheckout(BOOL* multiCheckout) {
  return HandOutValue(multiCheckout_, multiCheckout, E_FAIL);
}

HRESULT CSccManager::IsCheckoutNoLock(BOOL* noLock) { return HandOutValue(checkoutNoLock_, noLock, E_FAIL); }

CSccManager::Connection CSccManager::connection() const {
  const std::lock_guard lock(connectionLock_);
  return connection_;
}

// The swap leaves the old connection in the parameter, which is destroyed after the local lock
// guard. A provider whose last reference goes here is therefore destroyed outside the lock.
void CSccManager::SetConnection(Connection connection) {
  const std::lock_guard lock(connectionLock_);
  std::swap(connection_, connection);
}

// The refresh rate is fetched just for a status that must be fresh; a peek passes 0.
SccFreshness CSccManager::FreshnessRule(bool mustBeFresh) const {
  return SccFreshness(mustBeFresh, mustBeFresh ? FetchValue(settings_, &ISccSettings::GetRefreshRate) : 0);
}

HRESULT CSccManager::ReadStatus(const char* file, SccStatus* status, char* version, bool mustBeFresh) {
  if (!file || !status) return E_FAIL;
  return Guarded([&] {
    // Worked out before the table is entered, so the settings are not called from inside Read.
    const SccFreshness rule = FreshnessRule(mustBeFresh);
    return statuses_.Read(
        file, [&](const SccStatusEntry* entry) { return AnswerFromEntry(entry, rule, status, version); });
  });
}

SccRefreshHold::SccRefreshHold(ISccSourceControl* sourceControl) {
  const auto manager = CSccManager::Of(sourceControl);
  if (!manager) return;
  manager->refresh().Hold();
  // The deleter of a shared pointer runs even though the pointer is null, once the last copy of
  // the hold is gone. It also runs if making the shared pointer throws, so Hold is always matched.
  // The captured manager stays alive until then.
  hold_ = std::shared_ptr<void>(nullptr, [manager](void*) { manager->refresh().ReleaseHold(); });
}
