// How the manager connects, moves to another project and disconnects.

#include "base/messages.h"
#include "base/services.h"
#include "base/workspace_targets.h"
#include "platform/tool_services.h"
#include "resources/scc/scc_ids.h"
#include "scc/connect_dialog.h"
#include "scc/files/connection_cleanup.h"
#include "scc/manager.h"
#include "scc/status/status_text.h"
#include "scc/status/stored_statuses.h"

namespace {

constexpr std::size_t kSeparatorLength = 50;

void LogToFile(const std::string& text) { WriteLog(LogLevel::Always, PaneAction::Skip, text); }

/// Nothing unless the profile says 0 or 1.
std::optional<bool> ReadSwitch(IUB_Environment& environment, const char* key) {
  // The default of -1 lies outside both switch values, so a missing key and a stray value such as
  // 2 both leave the choice to the caller.
  const int value = ReadSccProfileInt(environment, key, -1);
  return value == FALSE || value == TRUE ? std::optional(value == TRUE) : std::nullopt;
}

/// The record of the workspace's current target, when it has one.
IUB_Environment& EnvironmentInEffect(IUB_ServiceContainer* services, IUB_Environment& fallback) {
  const auto workspace = GetService<IUB_Workspace>(services);
  TargetPtr target = Fetch(workspace, &IUB_Workspace::GetCurrentTarget);
  if (!target) target = Fetch(workspace, &IUB_Workspace::GetDefaultTarget);
  IUB_Environment* environment = UB_QueryHostObject(target.get());
  return environment ? *environment : fallback;
}

// The old file is deleted before the first line is written. The question is asked last, and just
// when logging is on, appending is not set, a file is named and the session is interactive; batch
// mode overwrites without asking. If the user answers No, the old log is kept and a separator line
// marks the new session.
void BeginLog(IUB_Environment& environment, const CSccSettings& settings) {
  const SccLogSettings stored = settings.logSettings();
  const std::string file = stored.logFile.value_or("");
  if (stored.logging) {
    const bool startsAfresh =
        stored.logAppend != TRUE && !file.empty() &&
        (settings.isBatchMode() || ShowMessage(&environment, nullptr, LoadText(IDS_LIBRARY),
                                               kQuestionDefaultNo, IDS_SCC_OVERWRITE_LOG, file) == IDYES);
    if (startsAfresh)
      dts_DeleteFile(file.c_str());
    else
      LogToFile("\r\n" + std::string(kSeparatorLength, '-') + "\r\n");
  }
  WriteLog(LogLevel::Normal, PaneAction::Begin, LogTimeStamp() + LoadText(IDS_SCC_INITIALIZING));
}

void LogSummary(const SccConnectInfo& info, const SccProvider& provider) {
  const std::string capabilities = provider.logLevel() >= static_cast<int>(LogLevel::Detail)
                                       ? Format("   Capabilities: %ld", provider.identity().capabilities)
                                       : "";
  LogToFile(
      Format("\tScc Provider: %s%s\r\n\tUserID: %s\r\n\tProject Path: %s\r\n\tAux Project Path: %s\r\n"
             "\tLocal Project Path: %s\r\n",
             info.provider, capabilities, info.userId, info.project, info.auxProject, info.localRoot));
}

// The order of the tests matters: a provider that reports out-of-date files gets that strategy
// even if it also has a diff entry. With revisions and just a diff entry, the result is
// kSccDiffVersionNumber with kSccDiffProvider; with none of these it is 0.
UINT DefaultDiffStrategy(const SccProvider& provider, bool hasRevisions) {
  const UINT byVersion = hasRevisions ? UINT{kSccDiffVersionNumber} : 0;
  if (provider.Has(kQuirkReportsOutOfDate)) return byVersion | kSccDiffOutOfDateFlag | kSccDiffTempVsLocal;
  if (provider.Has(kQuirkDiffsByProvider) || provider.entries().diff) return byVersion | kSccDiffProvider;
  return byVersion;
}

BOOL AllowsMultipleCheckouts(SccProvider& provider) {
  // The result of the call is not looked at, so a provider that leaves the value alone counts as
  // not allowing it.
  BOOL isEnabled = FALSE;
  provider.Call(provider.entries().isMultiCheckoutEnabled, &isEnabled);
  return isEnabled;
}

/// Ends the refresh with its lines in the log. `action` is that of the next line.
bool StopRefresh(SccRefreshWatcher& refresh, PaneAction& action) {
  // The exchange hands the current action to this first line and leaves Write for the next. If the
  // callback is not run, a caller's Begin stays as it is, which tells both this method and the
  // caller that nothing has been logged yet.
  const bool hasStopped = refresh.Stop([&] {
    Scc_LogMessage(LogLevel::Normal, std::exchange(action, PaneAction::Write), IDS_SCC_QUITTING_REFRESH);
  });
  // Guarded on its own, so that a failing log line does not lose the result of the stop.
  if (action == PaneAction::Write)
    Guarded([&] {
      Scc_LogMessage(LogLevel::Normal, action, hasStopped ? IDS_SCC_QUIT_SUCCEEDED : IDS_SCC_QUIT_ABORTED);
    });
  return hasStopped;
}

}  // namespace

HRESULT CSccManager::Initialize() {
  return Guarded([&] {
    const std::lock_guard lock(lifecycle_);
    // A manager that is already online or offline is left as it is. Going from offline to online
    // therefore takes a Terminate first.
    if (refresh_.state() != SccRefreshState::None) return S_OK;
    targetLists_.Start();
    // Batch mode has nobody to ask, so it tries to connect even when the stored setting says
    // offline.
    const bool asks = settings_->logSettings().offline == TRUE && !settings_->isBatchMode();
    return !asks || UserWantsToConnect() ? StartOnline() : StartOffline();
  });
}

// Answers S_OK whatever happens on the way, since the caller can do nothing about a failed
// farewell.
HRESULT CSccManager::Terminate() {
  Guarded([&] {
    const std::lock_guard lock(lifecycle_);
    const ProviderPtr connected = provider();
    // Runs even if Disconnect throws, and before the lifecycle lock is released. The watcher lets
    // go of the session before the manager drops the provider, which the local pointer keeps alive
    // to the end. When connected, the lists have usually been stopped already, and a second Stop
    // finds none.
    const ScopeExit forget([&] {
      targetLists_.Stop();
      refresh_.SetConnection(SccRefreshState::None, nullptr);
      SetConnection({});
      if (connected) statuses_.Clear();
    });
    if (connected) Disconnect(*connected);
  });
  return S_OK;
}

HRESULT CSccManager::ChangeConnection(BOOL closeFirst, const char* providerName, const char* userId,
                                      const char* project, const char* auxProject, const char* localRoot) {
  return Guarded([&] {
    const auto text = [](const char* value) { return std::string(TextOf(value)); };
    const SccConnectInfo info{text(providerName), text(userId), text(project), text(auxProject),
                              text(localRoot)};
    const std::lock_guard lock(lifecycle_);
    const ProviderPtr connected = provider();
    if (!connected) return E_FAIL;

    // Still Begin after StopRefresh if no line was logged, in which case no End is written either.
    PaneAction action = PaneAction::Begin;
    const bool hasStopped = StopRefresh(refresh_, action);
    // Has a guard of its own so that a failed move still reaches the lines below, which close the
    // log block and give the watcher its session back.
    const HRESULT result =
        hasStopped ? Guarded([&] { return MoveToProject(*connected, closeFirst, info); }) : E_FAIL;
    if (action != PaneAction::Begin) WriteLog(LogLevel::PaneOnly, PaneAction::End);
    refresh_.SetConnection(SccRefreshState::Idle, &connected->session());
    // If the refresh could not be stopped, the project was not touched and the views have nothing
    // new to show.
    if (hasStopped) Broadcast(services(), Event::RefreshAllViews);
    return result;
  });
}

HRESULT CSccManager::StartOffline() {
  // Must come before RestoreCacheFile, which reads this state to tell whether the cache is
  // restored for offline use.
  refresh_.SetConnection(SccRefreshState::Offline, nullptr);
  WriteLog(LogLevel::PaneOnly, PaneAction::Begin);
  const HRESULT result = RestoreCacheFile(true);
  WriteLog(LogLevel::PaneOnly, PaneAction::End);
  return result;
}

HRESULT CSccManager::StartOnline() {
  IUB_Environment& inEffect = EnvironmentInEffect(services(), environment_);
  const bool isInteractive = !settings_->isBatchMode();
  if (isInteractive && settings_->isNewConnection())
    Scc_NewConnectionCleanup(environment_, services(), cacheFile_);
  BeginLog(inEffect, *settings_);

  const SccConnectInfo info = settings_->connectInfo();
  const auto provider = std::make_shared<SccProvider>(inEffect, environment_.pool, settings_.get());
  if (const HRESULT result = provider->Scc_Connect(info); FAILED(result)) {
    GoOfflineAfterFailure(info.provider);
    return result;
  }
  // Set before the probe below, because operations take their provider from the manager. The map
  // of case names is added by AdaptTo, which replaces this connection when one is needed.
  SetConnection({provider});
  refresh_.SetConnection(SccRefreshState::Idle, &provider->session());
  if (isInteractive) Scc_WriteConnectionSettings(provider->connectInfo());
  LogSummary(info, *provider);

  const bool hasRevisions = FetchValue(operations(), &ISccOperations::ProbeQueryInfoEx);
  AdaptTo(provider, hasRevisions);
  // The result is ignored: a cache that cannot be restored does not undo a working connection. The
  // call must precede SetNewConnection(FALSE), because it passes on whether the connection is new.
  RestoreCacheFile(hasRevisions);
  if (hasRevisions) Scc_LoadWorkspaceMetadata();
  settings_->SetNewConnection(FALSE);
  StartFirstRefresh();

  Scc_LogMessage(LogLevel::Normal, PaneAction::End, IDS_SCC_CONNECTED);
  if (isInteractive) RememberConnection(provider->connectInfo());
  return S_OK;
}

// The manager ends up active but offline, although Initialize answers with the failure. Batch mode
// restores no cache and logs no failure text here; the End closes the block that BeginLog opened.
void CSccManager::GoOfflineAfterFailure(const std::string& providerName) {
  refresh_.SetConnection(SccRefreshState::Offline, nullptr);
  if (!settings_->isBatchMode()) {
    RestoreCacheFile(true);
    Scc_LogMessage(LogLevel::Normal, PaneAction::Write, IDS_SCC_INITIALIZE_FAILED, providerName);
  }
  WriteLog(LogLevel::Normal, PaneAction::End);
}

void CSccManager::AdaptTo(const ProviderPtr& provider, bool hasRevisions) {
  // A profile value of 0, like a missing key, leaves the choice to what the provider can do.
  UINT strategy = ReadSccProfileInt(environment_, "sccdiffstrategy", 0);
  if (strategy == 0) strategy = DefaultDiffStrategy(*provider, hasRevisions);
  settings_->SetDiffStrategy(static_cast<int>(strategy));
  WriteLog(LogLevel::Detail, PaneAction::Skip, "Diff_Strategy: " + DiffStrategyText(strategy));

  // The profile wins over the provider's own trait in both directions: 0 switches the map off for
  // a case-sensitive provider, and 1 switches it on for another.
  if (ReadSwitch(environment_, "scccasesensitive").value_or(provider->Has(kQuirkCaseSensitive))) {
    const bool isTraced = provider->logLevel() >= static_cast<int>(LogLevel::Trace);
    SetConnection({provider, std::make_shared<SccCaseNameMap>(provider->connectInfo().localRoot, isTraced)});
  }

  const auto multiCheckout = ReadSwitch(environment_, "sccmulticheckout");
  // Written as a condition and not with value_or, whose argument would be evaluated every time:
  // the provider is asked just when the profile is silent.
  multiCheckout_ = multiCheckout ? BOOL{*multiCheckout} : AllowsMultipleCheckouts(*provider);
  checkoutNoLock_ =
      ReadSwitch(environment_, "scccheckoutnolock").value_or(provider->Has(kQuirkCheckoutNoLock));
}

HRESULT CSccManager::RestoreCacheFile(bool keepsVersions) {
  return Scc_RestoreOfflineStatusCache(statuses_, cacheFile_,
                                       {.isOffline = refresh_.state() == SccRefreshState::Offline,
                                        .keepsVersions = keepsVersions,
                                        .isNewConnection = settings_->isNewConnection()});
}

void CSccManager::Scc_LoadWorkspaceMetadata() {
  for (const std::string& library : LibrariesOfWorkspace(GetService<IUB_Workspace>(services()).get()))
    Scc_LoadLibraryMetadata(statuses_, environment_.pool, library, settings_->logLevel());
}

void CSccManager::StartFirstRefresh() {
  // Batch mode returns before Begin, so no first refresh is started there.
  if (settings_->isBatchMode()) {
    isMultiThreaded_ = false;
    return;
  }
  const auto chosen = ReadSwitch(environment_, "sccmultithread");
  isMultiThreaded_ = chosen.value_or(true);
  LogToFile(std::string("Scc multi-threading ") + (!chosen   ? "defaulting to TRUE"
                                                   : *chosen ? "set to TRUE"
                                                             : "set to FALSE"));
  refresh_.Control(RefreshCommand::Begin);
}

// The scope exit unloads the provider last, on every way out, so the lists and the cache are dealt
// with while it is still set. If the refresh does not stop, the provider is disconnected early as
// well, and Scc_Disconnect is called twice.
void CSccManager::Disconnect(SccProvider& provider) {
  const ScopeExit unload([&] {
    Guarded([&] { provider.Scc_Disconnect(); });
    WriteLog(LogLevel::PaneOnly, PaneAction::End);
  });
  PaneAction action = PaneAction::Begin;
  // Nothing that follows may wait for a provider that does not answer.
  if (!StopRefresh(refresh_, action)) provider.Scc_Disconnect();
  targetLists_.Stop();  // While their check-outs can still be undone.

  // Needs the manager's provider, which Terminate clears only after this method returns. If the
  // refresh logged nothing, the cache lines open the log block with Begin and the closing message
  // gets Write; in batch mode that message opens the block itself.
  if (!settings_->isBatchMode())
    UpdateOfflineStatusCache(static_cast<int>(std::exchange(action, PaneAction::Write)),
                             static_cast<int>(PaneAction::Write));
  WriteLog(LogLevel::Normal, action, LogTimeStamp() + LoadText(IDS_SCC_TERMINATED));
}

HRESULT CSccManager::MoveToProject(SccProvider& provider, bool closeFirst, const SccConnectInfo& info) {
  // Clears the statuses on failure too, since they describe files of the project being left.
  const ScopeExit forgetStatuses([&] { statuses_.Clear(); });
  const bool isInteractive = !settings_->isBatchMode();
  targetLists_.Stop();  // They belong to the old project and its local root.
  // Start alone would keep existing lists; after Stop it makes a new, empty map.
  targetLists_.Start();
  if (closeFirst) provider.Scc_CloseProject();
  if (isInteractive) Scc_NewConnectionCleanup(environment_, services(), cacheFile_);
  // Any result but Ok becomes one error code, and the new settings are then neither remembered nor
  // written.
  if (provider.Scc_OpenProject(info) != SccResult::Ok) return kSccOpenProjectFailed;
  if (isInteractive) {
    // Takes the details from the provider after opening, not from the request, as opening may have
    // changed them.
    RememberConnection(provider.connectInfo());
    Scc_WriteConnectionSettings(provider.connectInfo());
  }
  return S_OK;
}
