#include "scc/provider/provider.h"

#include "base/host_string.h"
#include "base/messages.h"
#include "base/paths.h"
#include "library/source_control_log.h"
#include "scc/provider/installed_providers.h"
#include "scc/provider/provider_text.h"
#include "scc/provider/result_messages.h"
#include "scc/settings/settings.h"

namespace {

using enum SccResult;

constexpr ResultMessage kInitializeMessages[] = {
    {NotAuthorized, IDS_SCC_NOT_AUTHORIZED},
    {InitializeFailed, IDS_SCC_INITIALIZE_FAILED},
};

constexpr ResultMessage kOpenMessages[] = {
    {InitializeFailed, IDS_SCC_OFFLINE_INITIALIZE_FAILED}, {InvalidUser, IDS_SCC_OFFLINE_INVALID_USER},
    {CannotCreateProject, IDS_SCC_OFFLINE_CANNOT_CREATE},  {ProjectSyntax, IDS_SCC_OFFLINE_SYNTAX_ERROR},
    {NotAuthorized, IDS_SCC_OFFLINE_NOT_AUTHORIZED},       {AccessFailure, IDS_SCC_OFFLINE_ACCESS_FAILURE},
    {InvalidPath, IDS_SCC_OFFLINE_INVALID_PATH},
};

constexpr ResultMessage kCloseMessages[] = {
    {NotAuthorized, IDS_SCC_NOT_AUTHORIZED},
    {ProjectNotOpen, IDS_SCC_PROJECT_NOT_OPEN},
    {Cancelled, IDS_SCC_CANCELLED},
};

constexpr SccCommand kCommandsWithOptions[] = {
    SccCommand::Options, SccCommand::Checkout, SccCommand::Checkin, SccCommand::Uncheckout,
    SccCommand::Add,     SccCommand::Remove,   SccCommand::Get,     SccCommand::History,
};

unsigned BitOf(SccCommand command) {
  const auto number = static_cast<unsigned>(command);
  return number <= static_cast<unsigned>(SccCommand::Options) ? 1u << number : 0;
}

/// A text that the provider may rewrite. Even a name gets the room of a path, which some providers assume.
bool FitsProvider(const SccConnectInfo& info) {
  return std::max({info.project.size(), info.auxProject.size(), info.localRoot.size()}) <= kSccPathLength;
}

std::string SubjectOfOpenFailure(SccResult result, const SccConnectInfo& info, const std::string& sccName) {
  switch (result) {
    case InitializeFailed: return sccName;
    case InvalidUser: return info.userId;
    case CannotCreateProject: return info.project;
    default: return "SccOpenProject";
  }
}

}  // namespace

SccProvider::SccProvider(IUB_Environment& environment, Pool* pool, ISccSettings* settings)
    : session_{.environment = &environment, .pool = pool, .provider = this},
      settings_(settings),
      logLevel_(FetchValue(settings, &ISccSettings::GetLogLevel)),
      deletesGeneratedFiles_(FetchValue(settings, &ISccSettings::GetDelGenFiles, TRUE)) {}

HRESULT SccProvider::Scc_Connect(const SccConnectInfo& info, bool opensProject) {
  // The thread that an earlier connection left behind may never come back.
  const ProviderGate gate(kProviderPatienceMs);
  if (!gate) return kSccInitializeFailed;
  const HRESULT result = Guarded([&] { return Start(info, opensProject); });
  if (FAILED(result)) Unload();
  ResetStatus(session_.environment);
  return result;
}

void SccProvider::Scc_Disconnect() {
  if (!isDisconnected_.exchange(true))
    ProviderGate::WhenVacant([self = shared_from_this()] { self->Unload(); });
}

SccResult SccProvider::Scc_OpenProject(SccConnectInfo info) {
  const ProviderGate gate;
  info.userId.resize(CutText(info.userId, kSccUserLength).size());
  const SccResult result = FitsProvider(info) ? AskToOpenProject(info) : InvalidPath;
  if (result == Ok) {
    isProjectOpen_ = true;
    Scc_SetConnectionInfo(info);
    Scc_QueryAdvancedOptions();
  } else if (result != Cancelled) {
    LogFailure(MessageOf(result, kOpenMessages, IDS_SCC_OFFLINE_NON_SPECIFIC),
               SubjectOfOpenFailure(result, info, identity_.name));
  }
  return result;
}

SccResult SccProvider::Scc_CloseProject() {
  const ProviderGate gate;
  if (!entries_.closeProject || !isInitialized_) return ProjectNotOpen;
  const SccResult result = entries_.closeProject(context_);
  if (result == Ok)
    isProjectOpen_ = false;
  else
    LogFailure(MessageOf(result, kCloseMessages),
               result == ProjectNotOpen ? connectInfo().project : "SccCloseProject()");
  return result;
}

bool SccProvider::HasAdvancedOptions(SccCommand command) const { return advancedCommands_ & BitOf(command); }

std::string SccProvider::caption() const { return LoadText(IDS_SCC_CAPTION) + identity_.name; }

SccConnectInfo SccProvider::connectInfo() const {
  const std::lock_guard lock(infoLock_);
  return info_;
}

HRESULT SccProvider::Start(const SccConnectInfo& info, bool opensProject) {
  Check(Scc_LoadProvider(info.provider));
  if (Scc_Initialize() != Ok) return kSccInitializeFailed;
  ShowStatus(session_.environment, IDS_SCC_INITIALIZE_SUCCEEDED, identity_.name);
  quirks_ = QuirksOf(info.provider, identity_.name);
  if (Has(kQuirkLongExLayout)) exLayout_ = SccExLayout::Long;
  DescribeSession();
  if (!opensProject) return S_OK;
  return Scc_OpenProject(info) == Ok ? S_OK : kSccOpenProjectFailed;
}

HRESULT SccProvider::Scc_LoadProvider(const std::string& name) {
  ShowStatus(session_.environment, IDS_SCC_SEARCHING_REGISTRY);
  const auto server = FindSccServer(name);
  if (!server) return kSccRegistryFailed;

  ShowStatus(session_.environment, IDS_SCC_LOADING_PROVIDER);
  module_ = ModuleHandle(LoadLibraryA(server->path.c_str()));
  if (!module_) {
    LogFailure(IDS_SCC_LOAD_FAILED, server->path);
    return kSccLoadFailed;
  }

  const bool withExtensions = ReadSccProfileInt(*session_.environment, "sccextensions", TRUE);
  if (!withExtensions) WriteLog(LogLevel::Always, PaneAction::Skip, LoadText(IDS_SCC_EXTENSIONS_DISABLED));
  entries_ = ResolveEntryPoints(module_.get(), withExtensions);
  if (EndsWithNoCase(server->path, "\\kwnat80.dll"))
    WriteLog(LogLevel::Normal, PaneAction::Write,
             LoadText(IDS_SCC_TO_UPGRADE) + LoadText(IDS_SCC_HOW_TO_REGISTER));
  ShowStatus(session_.environment, IDS_SCC_CONNECTING, server->name);
  return S_OK;
}

SccResult SccProvider::Scc_Initialize() {
  if (!entries_.initialize) return InitializeFailed;
  ProviderText name, auxLabel;
  const SccResult result = entries_.initialize(&context_, session_.environment->frameWindow, "Kestrelworks",
                                               name.data(), &identity_.capabilities, auxLabel.data(),
                                               &identity_.checkoutCommentLength, &identity_.commentLength);
  isInitialized_ = result == Ok;
  if (!isInitialized_) LogFailure(MessageOf(result, kInitializeMessages), "SccInitialize()");
  identity_.name = name.Text(kSccNameLength);
  identity_.auxLabel = auxLabel.Text(kSccNameLength);
  return result;
}

void SccProvider::DescribeSession() {
  const std::pair<std::uint32_t, bool> offers[] = {
      {SccSession::kInitialized, true},
      {SccSession::kHistory, Has(kSccCapHistory)},
      {SccSession::kDiff, entries_.diff && Has(kSccCapDiff)},
      {SccSession::kRunScc, entries_.runScc && Has(kSccCapRunScc)},
      {SccSession::kProperties, entries_.properties && Has(kSccCapProperties)},
      {SccSession::kQueryInfo, entries_.queryInfo && Has(kSccCapQueryInfo)},
      {SccSession::kAddFromScc, entries_.addFromScc && Has(kSccCapAddFromScc)},
  };
  for (const auto& [capability, isOffered] : offers)
    if (isOffered) session_.capabilities |= capability;
  CopyText(session_.title, "SCC - " + identity_.name);
}

SccResult SccProvider::AskToOpenProject(SccConnectInfo& info) {
  ProviderText user(info.userId), project(info.project), localRoot(info.localRoot),
      auxProject(info.auxProject);
  if (FetchValue(settings_, &ISccSettings::GetBatchMode))
    Call(entries_.setCredentials, user.data(), FetchText(settings_, &ISccSettings::GetPassword).c_str(),
         project.data(), auxProject.data(), 0);
  const SccResult result = Call(entries_.openProject, session_.environment->frameWindow, user.data(),
                                project.data(), localRoot.data(), auxProject.data(), nullptr,
                                Has(kSccCapTextOut) ? Scc_TextOutCallback : nullptr, 0);
  if (result == Ok) {
    info.userId = user.Text(kSccUserLength);
    info.project = project.Text();
    info.auxProject = auxProject.Text();
  }
  return result;
}

void SccProvider::Scc_QueryAdvancedOptions() {
  unsigned commands = 0;
  for (const SccCommand command : kCommandsWithOptions)
    if (context_ && Call(entries_.getCommandOptions, nullptr, command, nullptr) == AdvancedSupported)
      commands |= BitOf(command);
  advancedCommands_ = commands;
}

void SccProvider::Scc_SetConnectionInfo(const SccConnectInfo& info) {
  CopyText(session_.userName, info.userId);
  const std::lock_guard lock(infoLock_);
  info_ = info;
}

void SccProvider::Unload() {
  isDisconnected_ = true;
  if (isProjectOpen_) Guarded([this] { Scc_CloseProject(); });
  isProjectOpen_ = false;
  if (std::exchange(isInitialized_, false) && entries_.uninitialize) entries_.uninitialize(context_);
  module_.reset();
}
