// Opening workspaces, targets and other files.

#include "base/file_kind.h"
#include "base/files.h"
#include "base/kinds.h"
#include "host/viduv90/workspace/model_files.h"
#include "host/viduv90/workspace/workspace.h"
#include "platform/choosers.h"
#include "platform/settings_key.h"
#include "platform/system_services.h"

namespace host {
namespace {

constexpr char kWorkspaceSection[] = "Workspace";
constexpr char kLastWorkspaceKey[] = "Last";

constexpr std::string_view kTextExtensions[] = {"txt", "ini", "log", "sql", "htm", "html",
                                                "css", "js",  "jsp", "xml", "kwr"};

bool HasEditor(std::string_view path) {
  const std::string_view extension = ExtensionOf(path);
  return IsSourceExtension(extension) ||
         std::ranges::any_of(kTextExtensions, [&](auto text) { return EqualsNoCase(text, extension); });
}

HRESULT AddTarget(std::string_view path) {
  const auto workspace = Workspace::Current();
  return workspace ? Guarded([&] { return workspace->AddTarget(FullPath(std::string(path))); }) : E_FAIL;
}

HRESULT OpenFile(const std::string& path) {
  if (HasExtension(path, kWorkspaceExtension)) return OpenWorkspaceOrExplain(path) ? S_OK : E_FAIL;
  if (HasExtension(path, kTargetExtension)) return AddTarget(path);
  if (!PathExists(path)) return E_FAIL;
  if (!HasEditor(path)) return Session::Current().RecordRequest("Open " + path);
  return ShowTextFile(FullPath(path)) ? S_OK : E_FAIL;
}

/// Tells the user when it is not.
bool IsReadableWorkspace(const std::string& file) {
  if (HasExtension(file, kWorkspaceExtension) &&
      SUCCEEDED(Guarded([&] { LoadWorkspaceFile(FullPath(file)); })))
    return true;
  const char* reason =
      PathExists(file) ? "The file is damaged, or is not a workspace." : "The file does not exist.";
  MessageBoxA(Session::Current().frame().window(),
              Format("The workspace %s cannot be opened.\n\n%s", file, reason).c_str(), kProductName,
              MB_ICONEXCLAMATION);
  return false;
}

}  // namespace

KW_HOST_EXPORT HRESULT OpenWorkspace(const std::string& file) {
  return Guarded([&] {
    const std::string path = FullPath(file);
    const std::vector<std::string> targetFiles = LoadWorkspaceFile(path);
    CloseWorkspace();
    Make<Workspace>(path)->Open(targetFiles);
  });
}

KW_HOST_EXPORT bool OpenWorkspaceOrExplain(const std::string& file) {
  if (!IsReadableWorkspace(file) || FAILED(OpenWorkspace(file))) return false;
  RememberWorkspace(sys_GetEnvironment(), FullPath(file).c_str());
  return true;
}

KW_HOST_EXPORT std::optional<TargetDefinition> OpenWorkspaceApplicationOrExplain(const std::string& file) {
  if (!IsReadableWorkspace(file)) return std::nullopt;
  for (const std::string& target : LoadWorkspaceFile(FullPath(file))) {
    TargetDefinition definition;
    if (FAILED(Guarded([&] { definition = LoadTargetFile(target); })) || definition.applicationName.empty())
      continue;
    Session::Current().root().OpenApplication(definition.applicationName, definition.applicationLibrary,
                                              definition.libraries, definition.applicationIcon);
    return definition;
  }
  MessageBoxA(Session::Current().frame().window(),
              Format("The workspace %s has no application to open.", file).c_str(), kProductName,
              MB_ICONEXCLAMATION);
  return std::nullopt;
}

KW_HOST_EXPORT std::string LastWorkspace() {
  std::string file(MAX_PATH, '\0');
  file.resize(sys_ProfileGetString(sys_GetEnvironment(), kWorkspaceSection, kLastWorkspaceKey, "",
                                   file.data(), MAX_PATH));
  return file;
}

KW_HOST_EXPORT void CloseWorkspace() {
  if (const auto workspace = Workspace::Current()) workspace->Close();
}

KW_SIBLING_EXPORT IUB_ServiceContainer* WINAPI sys_GetWorkspace() {
  const auto workspace = Workspace::Current();
  return workspace ? &workspace->services() : &Session::Current().services();
}

KW_SIBLING_EXPORT HRESULT WINAPI sys_OpenWorkspaceKey(IUB_StringObject* workspaceFile, IUB_ServiceContainer*,
                                                      REGSAM access, IUB_SettingsKey** key) {
  *key = nullptr;
  return Guarded([&] {
    const std::string path(UB_StringText(workspaceFile));
    return PathExists(path) ? vm_RegOpenKeyEx(path.c_str(), access | KEY_READ, key) : E_FAIL;
  });
}

KW_SIBLING_EXPORT HRESULT WINAPI sys_OpenWorkspace(IUB_StringObject* file, IUB_ServiceContainer*,
                                                   IUB_Workspace** workspace) {
  *workspace = nullptr;
  return Guarded([&] {
    return OpenWorkspaceOrExplain(std::string(UB_StringText(file))) ? Workspace::Current().HandOut(workspace)
                                                                    : E_FAIL;
  });
}

KW_SIBLING_EXPORT BOOL WINAPI sys_Ord923(IUB_StringObject* file, IUB_ServiceContainer*) {
  return Guarded(true, [&] { return !IsReadableWorkspace(std::string(UB_StringText(file))); });
}

KW_SIBLING_EXPORT void WINAPI sys_Ord845(IUB_Environment*, IUB_StringObject* name) {
  Guarded([&] { Session::Current().frame().ShowWorkspaceName(UB_StringText(name)); });
}

KW_SIBLING_EXPORT void WINAPI sys_Ord895(IUB_Environment* environment, const char* file) {
  sys_ProfileSetString(environment, kWorkspaceSection, kLastWorkspaceKey, file);
}

KW_SIBLING_EXPORT HRESULT WINAPI sys_Ord901(IUB_StringObject* targetFile, IUB_ServiceContainer*) {
  return AddTarget(UB_StringText(targetFile));
}

KW_SIBLING_EXPORT BOOL WINAPI sys_Ord908(const char* path, BOOL open) {
  return open ? SUCCEEDED(Guarded([&] { return OpenFile(path); })) : HasEditor(path);
}

}  // namespace host
