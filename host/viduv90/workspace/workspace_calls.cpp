// Opening workspaces, targets and other files.

#include "base/file_kind.h"
#include "base/files.h"
#include "host/viduv90/workspace/model_files.h"
#include "host/viduv90/workspace/workspace.h"
#include "platform/settings_key.h"
#include "platform/system_services.h"

namespace host {
namespace {

constexpr std::string_view kTextExtensions[] = {"txt", "ini", "log", "sql", "htm", "html",
                                                "css", "js",  "jsp", "xml", "kwr"};

bool HasEditor(std::string_view path) {
  const std::string_view extension = ExtensionOf(path);
  const bool isExportFile = extension.size() == 3 && StartsWithNoCase(extension, "sr");
  return isExportFile ||
         std::ranges::any_of(kTextExtensions, [&](auto text) { return EqualsNoCase(text, extension); });
}

HRESULT AddTarget(std::string_view path) {
  const auto workspace = Workspace::Current();
  return workspace ? Guarded([&] { return workspace->AddTarget(FullPath(std::string(path))); }) : E_FAIL;
}

HRESULT OpenFile(const std::string& path) {
  if (HasExtension(path, kWorkspaceExtension)) return OpenWorkspace(path);
  if (HasExtension(path, kTargetExtension)) return AddTarget(path);
  return PathExists(path) ? Session::Current().RecordRequest("Edit " + path) : E_FAIL;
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

KW_SIBLING_EXPORT HRESULT WINAPI sys_Ord901(IUB_StringObject* targetFile, IUB_ServiceContainer*) {
  return AddTarget(UB_StringText(targetFile));
}

KW_SIBLING_EXPORT BOOL WINAPI sys_Ord908(const char* path, BOOL open) {
  return open ? SUCCEEDED(Guarded([&] { return OpenFile(path); })) : HasEditor(path);
}

}  // namespace host
