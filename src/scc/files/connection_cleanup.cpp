#include "scc/files/connection_cleanup.h"

#include "base/file_kind.h"
#include "base/files.h"
#include "base/messages.h"
#include "base/paths.h"
#include "base/services.h"
#include "base/workspace_targets.h"
#include "library/source_control_log.h"
#include "platform/vm_library.h"
#include "resources/scc/scc_ids.h"

namespace {

bool LogDeletion(bool isDeleted, const std::string& what) {
  WriteLog(LogLevel::Always, PaneAction::Skip, (isDeleted ? "   Deleted " : "   Unable to delete ") + what);
  return isDeleted;
}

bool DeleteIfPresent(const std::string& file) {
  return !PathExists(file) || LogDeletion(RemoveFile(file), file);
}

bool CleanLibrary(Pool* pool, const std::string& library) {
  const bool isClean =
      LogDeletion(vm_LibSccMetadataDelete(pool, library.c_str()) == 0, "SCC metadata in " + library);
  return (!HasExtension(library, kLibraryExtension) ||
          DeleteIfPresent(WithExtension(library, kObjectListExtension))) &&
         isClean;
}

}  // namespace

HRESULT Scc_NewConnectionCleanup(IUB_Environment& environment, IUB_ServiceContainer* services,
                                 const std::string& cacheFile) {
  const std::string caption =
      "New SCC Connection: " + (cacheFile.empty() ? "" : WithExtension(cacheFile, kWorkspaceExtension));
  if (ShowMessage(&environment, GetActiveWindow(), caption, kQuestion, IDS_SCC_DELETE_OBSOLETE_FILES) !=
      IDYES)
    return S_FALSE;

  WriteLog(LogLevel::Always, PaneAction::Skip, "------  New SCC provider or New SCC project ------");
  bool isClean = cacheFile.empty() || DeleteIfPresent(cacheFile);
  const auto workspace = GetService<IUB_Workspace>(services);
  for (const std::string& library : LibrariesOfWorkspace(workspace.get()))
    isClean &= CleanLibrary(environment.pool, library);
  return workspace && isClean ? S_OK : E_FAIL;
}
