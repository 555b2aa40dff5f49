#include "base/library_list.h"

#include <algorithm>

#include "base/controls.h"
#include "base/pool.h"
#include "base/scope_guards.h"
#include "base/text.h"
#include "platform/vm_paths.h"
#include "platform/vm_runtime.h"

namespace {

std::string CanonicalPath(Pool* pool, const std::string& path) {
  const PoolPtr<VmParsedPath> parsed(vm_PathParse(pool, 0, path.c_str()), {pool});
  return parsed ? std::string(FieldText(parsed->canonical)) : path;
}

}  // namespace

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

void ObjDlg_FillLibraryListBox(const IUB_Environment& environment, HWND dialog, int listBoxId) {
  FillListBox(GetDlgItem(dialog, listBoxId), ApplicationLibraries(environment));
}
