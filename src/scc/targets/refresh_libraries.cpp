#include "scc/targets/refresh_libraries.h"

#include "base/files.h"
#include "base/paths.h"
#include "library/source_control_log.h"
#include "platform/vm_library.h"
#include "platform/vm_paths.h"
#include "scc/files/local_root.h"

namespace {

bool EnsureLibrary(Pool* pool, const LocalRoot& root, const std::string& library) {
  if (!root.Contains(library)) {
    WriteLog(LogLevel::Normal, PaneAction::Skip,
             "Library outside the local project path left out: " + library);
    return false;
  }
  if (PathExists(library)) return true;
  // The store may report a failure after it has made the library, which the refresh then uses as made. The
  // disk tells, as the store may go on failing; where it cannot, the library is left out, and the next
  // refresh finds it.
  const bool isCreated =
      vm_EnsureFolders(std::string(FolderOf(library)).c_str(), nullptr) &&
      (vm_LibCreate(pool, library.c_str(), "Created from Source Control Refresh Operation") == 0 ||
       PresenceOf(library) == Presence::Present);
  WriteLog(LogLevel::Normal, PaneAction::Skip,
           (isCreated ? "Successfully created library: " : "Unable to create library: ") + library);
  return isCreated;
}

}  // namespace

HRESULT Scc_CreateRefreshLibrary(Pool* pool, const LocalRoot& root, std::vector<std::string>& libraries) {
  const auto isLacking = [&](const std::string& library) { return !EnsureLibrary(pool, root, library); };
  return std::erase_if(libraries, isLacking) == 0 ? S_OK : E_FAIL;
}
