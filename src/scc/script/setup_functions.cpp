// The functions that the environment's source-control setup scripts call. Each answers through its result
// and its by-reference arguments, and returns 1 to the virtual machine.

#include "api/object_list.h"
#include "base/files.h"
#include "base/host_string.h"
#include "base/paths.h"
#include "base/pool.h"
#include "base/scc_access.h"
#include "base/scope_guards.h"
#include "base/services.h"
#include "base/text.h"
#include "platform/system_services.h"
#include "platform/workspace.h"
#include "scc/files/local_root.h"
#include "scc/lists/object_list.h"
#include "scc/provider/installed_providers.h"
#include "scc/provider/provider.h"
#include "scc/provider/provider_text.h"
#include "scc/script/script_call.h"
#include "scc/settings/workspace_settings.h"
#include "scc/targets/web_target_fetch.h"

namespace {

constexpr int kScriptDone = 1;
// Begins with a backslash because WorkspaceFolder cuts the trailing one: C:\work gives
// C:\work\kwsms.log.
constexpr char kSourceControlLog[] = "\\kwsms.log";
constexpr char kTargetEnding[] = ".kwt";

/// Runs a script function; whatever goes wrong leaves the result as it stands.
template <class Body>
int ScriptFunctionBody(VmScriptCall* call, Body&& body) {
  // Every call gets a fresh reader, so argument positions count from 0. A body that wants a
  // particular answer after a failure must set it before the step that can fail.
  Guarded([&] { body(ScriptArguments(call), ScriptResults(call)); });
  return kScriptDone;
}

IUB_ServiceContainer* WorkspaceServices() { return sys_GetWorkspace(); }

/// The open workspace's connection, or null.
SccSession* WorkspaceSession() {
  // A missing service, a failed call and a null block all end in null. The pointer is only
  // borrowed; a ProviderPtr keeps the provider behind it alive, this does not.
  const auto sourceControl = SourceControlOf(WorkspaceServices());
  SccStateBlock* block = nullptr;
  return sourceControl && SUCCEEDED(sourceControl->GetStateBlock(&block)) && block ? block->session : nullptr;
}

bool IsProjectOpen(const SccSession* session) {
  // The pointer is held across the question, so that the provider cannot be destroyed in between.
  // ProviderOf takes a null session, and the answer is then false.
  const ProviderPtr provider = ProviderOf(session);
  return provider && provider->Scc_IsProjectOpen();
}

using TextGetter = HRESULT (WINAPI ISccSettings::*)(IUB_StringObject**);

std::optional<std::string> SettingText(const UB_InterfacePtr<ISccSettings>& settings, TextGetter getter) {
  return OptionalText(Fetch(settings, getter));
}

/// A connection of one call: it stores nothing in the workspace, and it is closed on every way out.
class TemporaryConnection {
 public:
  TemporaryConnection(const SccConnectInfo& info, bool opensProject) {
    IUB_Environment* environment = sys_GetEnvironment();
    if (!environment) return;
    // Shared ownership is required, since ProviderOf calls shared_from_this on the provider of a
    // session. The member is set before connecting, so the destructor disconnects after a failed
    // attempt as well.
    provider_ = std::make_shared<SccProvider>(*environment, environment->pool,
                                              Scc_GetManager(WorkspaceServices()).get());
    provider_->SetDeletesGeneratedFiles(true);
    isConnected_ = SUCCEEDED(provider_->Scc_Connect(info, opensProject));
  }
  // A copy would disconnect the provider while the other object still uses it.
  TemporaryConnection(const TemporaryConnection&) = delete;
  TemporaryConnection& operator=(const TemporaryConnection&) = delete;
  ~TemporaryConnection() {
    // Disconnecting does not depend on the last ProviderPtr: a holder elsewhere would keep the
    // object, yet its calls are refused from here on.
    if (provider_) provider_->Scc_Disconnect();
  }

  explicit operator bool() const { return isConnected_; }
  SccProvider& provider() const { return *provider_; }

 private:
  ProviderPtr provider_;
  bool isConnected_ = false;
};

// Takes exactly the first five arguments, in this fixed order, so the caller's next read is index
// 5. The reader comes by reference so that its notes survive. A null becomes an empty text here
// but stays noted as null.
SccConnectInfo ConnectInfoOf(ScriptArguments& arguments) {
  SccConnectInfo info;
  for (std::string* text : {&info.provider, &info.userId, &info.project, &info.auxProject, &info.localRoot})
    *text = arguments.Text().value_or("");
  return info;
}

// The flag isListed tells a failed listing from an empty one. The caller passes it in as false,
// and a folder that cannot be made absolute returns before it is set.
std::vector<std::string> ListedTargets(SccSession& session, const std::optional<std::string>& folder,
                                       const std::string& localPath, bool& isListed) {
  UB_InterfacePtr<IUB_Collection> endings;
  Check(vm_CollectionCreate(endings.put()));
  Check(endings->Add(UB_MakeString(kTargetEnding).get()));

  VmList* list = nullptr;
  if (folder) {
    const auto absolute = AbsolutePath(*folder, localPath);
    if (!absolute) return {};
    std::string name = *absolute;
    if (name.size() > 1 && name.back() == '\\') name.pop_back();
    const char* names[] = {name.c_str()};
    isListed = SMS_BuildList(&session, 1, names, kSccListFolders, endings.get(), &list);
  } else {
    isListed = SMS_BuildList(&session, 0, nullptr, 0, endings.get(), &list);
  }
  // Frees the list on every later way out, including an exception while the names are collected.
  // The names are copied into strings of their own, as the entries belong to the list.
  const ScopeExit freeList([&] { Scc_FreeList(&session, list); });
  std::vector<std::string> names;
  for (const SccListEntry* entry : ListItems<SccListEntry>(list))
    names.emplace_back(FileNameOf(TextOf(entry->name)));
  return names;
}

/// The defaults of a workspace without connection settings, or nothing without a workspace.
std::optional<std::string> WorkspaceFolder() {
  const auto workspace = GetService<IUB_Workspace>(WorkspaceServices());
  if (!workspace) return std::nullopt;
  std::string text(FolderOf(FetchText(workspace, &IUB_Workspace::GetFileName)));
  if (!text.empty() && text.back() == '\\') text.pop_back();
  return text;
}

// A null text equals only another null one, so null and empty count as different. Otherwise case
// is ignored: Main equals MAIN.
bool SameText(const std::optional<std::string>& left, const std::optional<std::string>& right) {
  if (!left || !right) return !left && !right;
  return EqualsNoCase(*left, *right);
}

}  // namespace

extern "C" {

int WINAPI kl_isworkspaceeditable(VmScriptCall* call, int) {
  return ScriptFunctionBody(call, [](ScriptArguments, ScriptResults results) {
    results.ReturnBoolean(KW_IsWorkspaceEditable(WorkspaceServices()));
  });
}

int WINAPI kl_istargeteditable(VmScriptCall* call, int) {
  return ScriptFunctionBody(call, [](ScriptArguments arguments, ScriptResults results) {
    const auto path = UB_MakeString(arguments.Text().value_or(""));
    results.ReturnBoolean(KW_IsTargetEditable(WorkspaceServices(), path.get()));
  });
}

int WINAPI kl_supportadvancedoptions(VmScriptCall* call, int) {
  return ScriptFunctionBody(call, [](ScriptArguments arguments, ScriptResults results) {
    const auto provider = arguments.Text();
    SccSession* session = WorkspaceSession();
    const auto stored = SettingText(Scc_GetManager(WorkspaceServices()), &ISccSettings::GetProvider);
    // The provider test comes first because two empty optionals compare equal: a null argument
    // with no stored provider would otherwise pass. The names must match exactly, case included,
    // and the advanced options are asked about only for an open project.
    results.ReturnBoolean(provider && IsProjectOpen(session) && stored == provider &&
                          Scc_HasAdvancedOptions(session, SccCommand::Options));
  });
}

int WINAPI kl_getadvancedoptions(VmScriptCall* call, int) {
  return ScriptFunctionBody(call, [](ScriptArguments, ScriptResults results) {
    void* options = nullptr;
    SccSession* session = WorkspaceSession();
    results.ReturnBoolean(session && Scc_ShowAdvancedOptions(session, SccCommand::Options, &options));
  });
}

int WINAPI kl_getdefaultsourceprovider(VmScriptCall* call, int) {
  return ScriptFunctionBody(call, [](ScriptArguments arguments, ScriptResults results) {
    ScriptValue* name = arguments.Reference();
    const auto provider = Scc_ReadDefaultProvider();
    if (!provider) return results.ReturnFailure();
    results.SetText(name, *provider);
    results.ReturnInteger(0, arguments.AnyNull());
  });
}

int WINAPI kl_getsourceproviders(VmScriptCall* call, int) {
  return ScriptFunctionBody(call, [](ScriptArguments arguments, ScriptResults results) {
    const WaitCursor wait;
    ScriptValue* array = arguments.Reference();
    const auto installed = Scc_ReadInstalledProviders();
    if (installed.empty()) return results.ReturnFailure();
    std::vector<std::string> names;
    for (const SccProviderEntry& entry : installed) names.push_back(entry.name);
    results.SetTexts(array, names);
    results.ReturnInteger(0, arguments.AnyNull());
  });
}

int WINAPI kl_getsourcedtargets(VmScriptCall* call, int) {
  return ScriptFunctionBody(call, [](ScriptArguments arguments, ScriptResults results) {
    const WaitCursor wait;
    const SccConnectInfo info = ConnectInfoOf(arguments);
    const auto folder = arguments.Text();
    ScriptValue* array = arguments.Reference();
    // The five connection texts have indexes 0 to 4, the folder 5 and the array 6. Only a null
    // array marks the result, so a null folder, which selects the listing without a name, does
    // not.
    const bool isArrayNull = arguments.AnyNull(6);
    results.SetTexts(array, {});

    const TemporaryConnection connection(info, true);
    if (!connection) return results.ReturnFailure();
    bool isListed = false;
    const auto names = ListedTargets(connection.provider().session(), folder, info.localRoot, isListed);
    if (!isListed) return results.ReturnFailure();
    results.SetTexts(array, names);
    results.ReturnInteger(0, isArrayNull);
  });
}

int WINAPI kl_getsourceprojectpath(VmScriptCall* call, int) {
  return ScriptFunctionBody(call, [](ScriptArguments arguments, ScriptResults results) {
    const SccConnectInfo info = ConnectInfoOf(arguments);
    BOOL isNewProject = arguments.Integer();
    ScriptValue* projectOut = arguments.Reference();
    ScriptValue* auxOut = arguments.Reference();
    ScriptValue* userOut = arguments.Reference();
    const bool withNullMark = arguments.AnyNull(6);

    const TemporaryConnection connection(info, false);
    // The three references are indexes 6, 7 and 8. With no connection only 6 and 8 decide the
    // mark; a null auxOut at 7 does not.
    if (!connection) return results.ReturnInteger(-1, arguments.AnyNull(6, 7) || arguments.AnyNull(8, 9));

    ProviderText user(CutText(info.userId, kSccUserLength)), project(info.project), local(info.localRoot),
        aux(info.auxProject);
    SccProvider& provider = connection.provider();
    const SccResult chosen = provider.Call(provider.entries().getProjPath, GetActiveWindow(), user.data(),
                                           project.data(), local.data(), aux.data(), FALSE, &isNewProject);

    // Read back whatever the result was: when the entry point is missing or the call is refused,
    // the buffers still hold the input and the script gets its own values back, the user cut to
    // kSccUserLength.
    const std::string newProject = project.Text(), newAux = aux.Text(), newUser = user.Text(kSccUserLength);
    const bool isUnchanged =
        newProject == info.project && newAux == info.auxProject && newUser == info.userId;
    results.SetText(projectOut, newProject);
    results.SetText(auxOut, newAux);
    results.SetText(userOut, newUser);
    // Ok alone is not success. A provider that answers Ok but changes none of the three texts
    // gives -1, whereas Ok with the project going from A to B gives 0.
    results.ReturnInteger(chosen == SccResult::Ok && !isUnchanged ? 0 : -1, withNullMark);
  });
}

int WINAPI kl_issourcecontrolledwebtarget(VmScriptCall* call, int) {
  return ScriptFunctionBody(call, [](ScriptArguments arguments, ScriptResults results) {
    const auto target = arguments.Text().value_or("");
    // Set first, so that every early return below, and any failure on the way, answers unknown.
    // The last line replaces it.
    results.ReturnUnknown();
    const auto sourceControl = SourceControlOf(WorkspaceServices());
    const auto settings = Scc_GetManager(WorkspaceServices());
    if (!sourceControl || !settings) return;
    const auto absolute = AbsolutePath(target, FetchText(settings, &ISccSettings::GetLocalRoot));
    if (!absolute) return;
    const std::string& path = *absolute;

    // Only a copy that this call brought in may be deleted again, never one that the user had.
    const bool existed = PathExists(path);
    ObjectListPtr list = Scc_CreateObjectList(sourceControl.get(), path);
    // The fetch is tried only when nothing lies at the path, so a file of the user's that cannot
    // be listed is not overwritten. It stays unknown instead.
    if (!list && !existed) {
      const char* names[] = {path.c_str()};
      if (const auto operations = Scc_GetOperations(WorkspaceServices());
          operations && operations->SccGetLatest(1, names, nullptr) == S_OK)
        list = Scc_CreateObjectList(sourceControl.get(), path);
    }
    if (!list) return;
    const bool isLibraryList = FetchValue(list, &IObjectList::IsLibraryList);
    // The second test of the path passes over a fetch that left no file. When the list is not a
    // library's, the fetched copy stays.
    if (isLibraryList && !existed && PathExists(path)) {
      // Windows refuses to delete a read-only file, so the attribute goes first.
      SetReadOnly(path, false);
      RemoveFile(path);
    }
    results.ReturnBoolean(!isLibraryList);
  });
}

int WINAPI kl_getsourcecontrolledwebtarget(VmScriptCall* call, int) {
  return ScriptFunctionBody(call, [](ScriptArguments arguments, ScriptResults results) {
    results.ReturnBoolean(Scc_FetchWebTarget(arguments.Text().value_or("")));
  });
}

int WINAPI kl_getsourcecontrolinfo(VmScriptCall* call, int) {
  return ScriptFunctionBody(call, [](ScriptArguments arguments, ScriptResults results) {
    // Of the 14 references the last one, index 13 for the clobber setting, does not count towards
    // the null mark: AnyNull(0, 13) covers 0 to 12.
    constexpr std::size_t kSettings = 14, kMarked = 13;
    ScriptValue* out[kSettings];
    for (ScriptValue*& value : out) value = arguments.Reference();
    const bool withNullMark = arguments.AnyNull(0, kMarked);

    const TextGetter texts[] = {&ISccSettings::GetProvider, &ISccSettings::GetUserID,
                                &ISccSettings::GetProject, &ISccSettings::GetAuxProject,
                                &ISccSettings::GetLocalRoot};
    // Supplies the fallback for some of the settings read below, and the values for a workspace
    // without settings.
    const SccLogSettings defaults;
    if (const auto settings = Scc_GetManager(WorkspaceServices())) {
      for (std::size_t index = 0; index < std::size(texts); ++index)
        results.SetText(out[index], FetchText(settings, texts[index]));
      results.SetBoolean(out[5], FetchValue(settings, &ISccSettings::GetLogging, defaults.logging));
      results.SetText(out[6], FetchText(settings, &ISccSettings::GetLogFile));
      results.SetInteger(out[7], FetchValue(settings, &ISccSettings::GetLogAppend, defaults.logAppend));
      results.SetBoolean(out[8], FetchValue(settings, &ISccSettings::GetCheckinComments, FALSE));
      results.SetBoolean(out[9], FetchValue(settings, &ISccSettings::GetOffline, FALSE));
      results.SetBoolean(out[10], FetchValue(settings, &ISccSettings::GetDelGenFiles, defaults.delGenFiles));
      results.SetInteger(out[11], FetchValue(settings, &ISccSettings::GetRefreshRate, defaults.refreshRate));
      results.SetBoolean(out[12], FetchValue(settings, &ISccSettings::GetDiffFiles, FALSE));
      results.SetBoolean(out[13], FetchValue(settings, &ISccSettings::GetClobberFiles, FALSE));
      return results.ReturnInteger(0, withNullMark);
    }
    // Even when these defaults are filled in, the result is -1, which lets the script tell them
    // from stored settings. The references out[0] to out[3] stay untouched.
    if (const auto folder = WorkspaceFolder()) {
      results.SetText(out[4], *folder);
      results.SetBoolean(out[5], defaults.logging);
      results.SetText(out[6], *folder + kSourceControlLog);
      results.SetInteger(out[7], defaults.logAppend);
      results.SetBoolean(out[8], defaults.checkinComments);
      results.SetBoolean(out[9], defaults.offline);
      results.SetBoolean(out[10], defaults.delGenFiles);
      results.SetInteger(out[11], defaults.refreshRate);
      results.SetBoolean(out[12], defaults.diffFiles);
      results.SetBoolean(out[13], defaults.clobberFiles);
    }
    results.ReturnInteger(-1, withNullMark);
  });
}

int WINAPI kl_setsourcecontrolinfo(VmScriptCall* call, int) {
  return ScriptFunctionBody(call, [](ScriptArguments arguments, ScriptResults results) {
    // The commas separate declarators, so the reads happen from left to right and stay in step
    // with the arguments. As operands of one function call they would have no fixed order.
    const auto provider = arguments.Text(), user = arguments.Text(), project = arguments.Text(),
               auxProject = arguments.Text();
    auto localRoot = arguments.Text();
    if (localRoot && !localRoot->empty() && localRoot->back() == '\\') localRoot->pop_back();
    SccLogSettings log;
    log.logging = arguments.Boolean();
    log.logFile = arguments.Text();
    log.logAppend = arguments.Integer();
    log.checkinComments = arguments.Boolean();
    log.offline = arguments.Boolean();
    log.delGenFiles = arguments.Boolean();
    log.refreshRate = arguments.Integer();
    log.diffFiles = arguments.Boolean();
    log.clobberFiles = arguments.Boolean();
    const bool withNullMark = arguments.AnyNull(0, 13);
    // Without a provider there is nothing that could be stored.
    if (!provider) return results.ReturnFailure();

    // Read before the new settings are written, since both change tests compare with the old ones.
    // With nothing stored, the given provider alone already makes it a connection change.
    const auto stored = Scc_ReadConnectionSettings();
    const auto storedText = [&](std::string SccConnectInfo::*field) -> std::optional<std::string> {
      if (!stored) return std::nullopt;
      return (*stored).*field;
    };
    const auto sourceControl = SourceControlOf(WorkspaceServices());
    const bool isConnectionChange = !SameText(provider, storedText(&SccConnectInfo::provider)) ||
                                    !SameText(user, storedText(&SccConnectInfo::userId)) ||
                                    !SameText(localRoot, storedText(&SccConnectInfo::localRoot)) ||
                                    RefreshStateOf(sourceControl.get()) == SccRefreshState::Offline;
    // The two changes exclude each other: a new user together with a new project is a connection
    // change only, and a new project alone is a project change.
    const bool isProjectChange =
        !isConnectionChange && (!SameText(project, storedText(&SccConnectInfo::project)) ||
                                !SameText(auxProject, storedText(&SccConnectInfo::auxProject)));

    const SccConnectInfo info{*provider, user.value_or(""), project.value_or(""), auxProject.value_or(""),
                              localRoot.value_or("")};
    // A failed write stops here, so the log settings are not written and the workspace is not
    // told.
    if (!Scc_WriteConnectionSettings(info)) return results.ReturnInteger(-1, withNullMark);
    Scc_WriteLogSettings(log);

    // The workspace is told only after both writes, so whoever reads the settings in response
    // finds the new ones.
    const auto workspace = GetService<IUB_Workspace>(WorkspaceServices());
    if (workspace && isConnectionChange) workspace->SourceControlChanged();
    if (workspace && isProjectChange) {
      workspace->SourceProjectChanged(stored.has_value(), FALSE, info.userId.c_str(), info.project.c_str(),
                                      info.auxProject.c_str(), info.localRoot.c_str());
      results.ReturnBoolean(Scc_HasAdvancedOptions(WorkspaceSession(), SccCommand::Options));
    }
    results.ReturnInteger(0, withNullMark);
  });
}

int WINAPI kl_issourceconnected(VmScriptCall* call, int) {
  return ScriptFunctionBody(call, [](ScriptArguments arguments, ScriptResults results) {
    const auto settings = Scc_GetManager(WorkspaceServices());
    bool isConnected = IsProjectOpen(WorkspaceSession());
    // Each round reads the next argument, so the scripts must pass them in this order.
    // GetAuxProject has no part in the comparison.
    for (const TextGetter getter : {&ISccSettings::GetProvider, &ISccSettings::GetUserID,
                                    &ISccSettings::GetProject, &ISccSettings::GetLocalRoot}) {
      // The first mismatch ends the reading, and the arguments after it are not looked at. With no
      // open project none is read.
      if (!isConnected) break;
      const auto argument = arguments.Text();
      const auto setting = SettingText(settings, getter);
      // Case counts here, unlike in SameText, and a null argument or a missing setting is a
      // mismatch.
      isConnected = argument && setting && *argument == *setting;
    }
    results.ReturnBoolean(isConnected);
  });
}

/// The setup scripts still call functions that have nothing left to do; their result stays unset.
int WINAPI kl_getsourcedworkspaces(VmScriptCall*, int) { return kScriptDone; }

}  // extern "C"
