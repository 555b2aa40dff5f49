#include "base/library_list.h"

#include <algorithm>

#include "base/controls.h"
#include "base/pool.h"
#include "base/scope_guards.h"
#include "base/services.h"
#include "base/text.h"
#include "base/workspace_targets.h"
#include "platform/development_services.h"
#include "platform/vm_paths.h"
#include "platform/vm_runtime.h"

namespace {

std::string CanonicalPath(Pool* pool, const std::string& path) {
  const PoolPtr<VmParsedPath> parsed(vm_PathParse(pool, 0, path.c_str()), {pool});
  return parsed ? std::string(FieldText(parsed->canonical)) : path;
}

IUB_Environment& ApplicationOwner(IUB_Environment& environment) {
  if (environment.currentApplication) return environment;
  const auto workspace = GetService<IUB_Workspace>(environment.services);
  TargetPtr target = Fetch(workspace, &IUB_Workspace::GetDefaultTarget);
  if (!target) target = Fetch(workspace, &IUB_Workspace::GetCurrentTarget);
  IUB_Environment* owner = UB_QueryHostObject(target.get());
  return owner && owner->currentApplication ? *owner : environment;
}

}  // namespace

std::string CurrentLibrary(IUB_Environment* environment) {
  std::string path(MAX_PATH, '\0');
  dev_GetCurrentLibrary(environment, path.data());
  return std::string(FieldText(path));
}

std::vector<std::string> ApplicationLibraries(const IUB_Environment& environment) {
  int count = 0;
  char** paths = environment.runtime ? vm_AppGetLibraryList(environment.runtime, &count) : nullptr;
  if (!paths) return {};
  const ScopeExit free([&] { vm_RtFree(environment.runtime, paths); });
  return {paths, paths + count};
}

bool Lib_IsInLibraryList(const IUB_Environment& environment, const std::string& library) {
  const std::string wanted = CanonicalPath(environment.pool, library);
  return std::ranges::any_of(ApplicationLibraries(environment), [&](const std::string& listed) {
    return EqualsNoCase(CanonicalPath(environment.pool, listed), wanted);
  });
}

std::string Lib_LibraryListText(IUB_Environment& environment) {
  if (!environment.IsEdition(kEditionWorkspace)) {
    return CurrentLibrary(&environment);
  }
  IUB_Environment& owner = ApplicationOwner(environment);
  if (!owner.currentApplication) return {};
  const PoolPtr<char> text(GetLibraryListText(&owner, *owner.currentApplication), {owner.pool});
  return std::string(TextOf(text.get()));
}

std::vector<std::string> TargetLibraries(IUB_Environment& environment) {
  std::string text = Lib_LibraryListText(environment);
  std::ranges::replace(text, '\n', ';');
  const auto libraries = Split(text, ';');
  return {libraries.begin(), libraries.end()};
}

bool Lib_IsInTargetLibraryList(IUB_Environment& environment, std::string_view library) {
  return std::ranges::any_of(TargetLibraries(environment),
                             [&](const std::string& listed) { return EqualsNoCase(listed, library); });
}

void ObjDlg_FillLibraryListBox(const IUB_Environment& environment, HWND dialog, int listBoxId) {
  FillListBox(GetDlgItem(dialog, listBoxId), ApplicationLibraries(environment));
}
