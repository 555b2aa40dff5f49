#include "scc/targets/refresh_libraries.h"

#include "base/files.h"
#include "base/library_file.h"
#include "base/paths.h"
#include "library/source_control_log.h"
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
  // Where the store cannot show that it made the library, it is left out, and the next refresh makes it.
  const LibraryCreation creation =
      vm_EnsureFolders(std::string(FolderOf(library)).c_str(), nullptr)
          ? CreateLibrary(pool, library, "Created from Source Control Refresh Operation")
          : LibraryCreation::NotMade;
  // The look before did not see a library that was there.
  if (creation == LibraryCreation::FileWasThere) return true;
  const bool isCreated = creation == LibraryCreation::Made;
  WriteLog(LogLevel::Normal, PaneAction::Skip,
           (isCreated ? "Successfully created library: " : "Unable to create library: ") + library);
  return isCreated;
}

}  // namespace

HRESULT Scc_CreateRefreshLibrary(Pool* pool, const LocalRoot& root, std::vector<std::string>& libraries) {
  const auto isLacking = [&](const std::string& library) { return !EnsureLibrary(pool, root, library); };
  return std::erase_if(libraries, isLacking) == 0 ? S_OK : E_FAIL;
}
