#include "host/sample/working_copy.h"

#include <stdexcept>

#include "base/collection.h"
#include "base/file_kind.h"
#include "base/files.h"
#include "base/host_string.h"
#include "base/paths.h"
#include "base/scope_guards.h"
#include "base/services.h"
#include "base/text.h"
#include "host/module_export.h"
#include "host/viduv90/controls.h"
#include "library/transfer/entry_import.h"
#include "platform/system_services.h"

namespace host {
namespace {

void Require(bool done, const char* action, const std::string& path) {
  if (!done) throw std::runtime_error(Format("Cannot %s %s", action, path));
}

std::vector<FolderEntry> List(const std::string& folder) {
  const auto entries = ListFolder(folder);
  Require(entries.has_value(), "read", folder);
  return *entries;
}

class WorkingCopy {
 public:
  explicit WorkingCopy(HMODULE module)
      : import_(ExportOf<decltype(&KL_UtilImportFile)>(module, "KL_UtilImportFile")) {}

  /// The libraries are still empty afterwards.
  void CopyFolder(const std::string& source, const std::string& destination) {
    Require(CreateDirectoryA(destination.c_str(), nullptr), "create", destination);
    for (const FolderEntry& entry : List(source)) {
      const std::string from = JoinPath(source, entry.name);
      const std::string to = JoinPath(destination, entry.name);
      if (HasExtension(from, kSourceFolderExtension))
        CreateLibrary(from, WithExtension(to, kLibraryExtension));
      else if (entry.isDirectory())
        CopyFolder(from, to);
      else
        Require(CopyFileA(from.c_str(), to.c_str(), TRUE), "copy", from);
      if (HasExtension(to, kWorkspaceExtension)) workspaceFile_ = to;
    }
  }

  std::string FillLibraries() {
    Require(SUCCEEDED(OpenWorkspace(workspaceFile_)), "open the workspace", workspaceFile_);
    const ScopeExit close(CloseWorkspace);
    const auto workspace = GetService<IUB_Workspace>(sys_GetEnvironment()->services);
    for (const auto& target : Elements<IUB_WorkspaceTarget>(Fetch(workspace, &IUB_Workspace::EnumTargets)))
      ImportInto(*UB_QueryHostObject(target.get()),
                 FetchText(Query<IUB_Target>(target), &IUB_Target::GetLibraryList));
    return workspaceFile_;
  }

 private:
  struct ExportFile {
    std::string path;
    std::string library;
  };

  void CreateLibrary(const std::string& folder, const std::string& library) {
    const std::string comment(Trim(ReadWholeFile(JoinPath(folder, kCommentFile)).value_or("")));
    Require(vm_LibCreate(sys_GetEnvironment()->pool, library.c_str(), comment.c_str()) == 0, "create",
            library);
    for (const FolderEntry& entry : List(folder))
      if (entry.name != kCommentFile) waiting_[library].push_back({JoinPath(folder, entry.name), library});
  }

  /// A library that several targets share is filled with the first of them.
  void ImportInto(IUB_Environment& target, const std::string& libraryList) {
    std::vector<ExportFile> files;
    for (const std::string_view library : Split(libraryList, ';'))
      std::ranges::copy(std::exchange(waiting_[std::string(library)], {}), std::back_inserter(files));

    // Objects refer to each other in any order, so only the last pass has to succeed.
    for (const ImportPass pass : {ImportPass::ImportAndDeclare, ImportPass::Declare, ImportPass::Compile})
      for (const ExportFile& file : files) {
        const std::string name(FileNameOf(file.path));
        const bool compiled = import_(&target, nullptr, nullptr, file.path.c_str(), file.library.c_str(),
                                      name.c_str(), pass, FALSE, TRUE);
        Require(compiled || pass != ImportPass::Compile, "import", file.path);
      }
  }

  const decltype(&KL_UtilImportFile) import_;
  std::string workspaceFile_;
  NoCaseMap<std::vector<ExportFile>> waiting_;
};

}  // namespace

std::string MakeWorkingCopy(HMODULE module, const std::string& sample, const std::string& destination) {
  WorkingCopy copy(module);
  copy.CopyFolder(FullPath(sample), FullPath(destination));
  return copy.FillLibraries();
}

}  // namespace host
