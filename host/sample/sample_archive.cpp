#include "host/sample/sample_archive.h"

#include <filesystem>
#include <stdexcept>

#include "api/source_control.h"
#include "base/file_kind.h"
#include "base/files.h"
#include "base/host_string.h"
#include "base/kinds.h"
#include "base/library_file.h"
#include "base/paths.h"
#include "base/scope_guards.h"
#include "base/services.h"
#include "base/text.h"
#include "host/provider/archive_client.h"
#include "host/provider/controls.h"
#include "host/sample/working_copy.h"
#include "host/viduv90/controls.h"
#include "platform/settings_key.h"
#include "platform/system_services.h"
#include "platform/vm_library.h"
#include "platform/workspace.h"

namespace host {
namespace {

constexpr char kArchiveFolder[] = ".scc";

constexpr const char* kCheckedOutByUser[] = {"orders\\w_orders.srw", "orders\\r_open_orders.srd"};
constexpr const char* kCheckedOutByColleague[] = {"orders\\m_orders.srm", "shared\\u_grid.sru"};
constexpr char kChangedByColleague[] = "orders\\w_about.srw";
/// What the colleague changed in it.
constexpr char kChangedTitle[] = "string title = \"About Orders\"";
constexpr char kNewTitle[] = "string title = \"About Harbor Orders\"";

void Require(bool done, const char* action, const std::string& name) {
  if (!done) throw std::runtime_error(Format("Cannot %s %s", action, name));
}

void Require(SccResult result, const char* action, const std::string& name) {
  Require(result == SccResult::Ok, action, name);
}

/// The export files of the sample, by their names below a local root: beside the library of their folder.
/// Each is copied below the root.
std::vector<std::string> ArchiveFiles(const std::string& sample, const std::string& localRoot,
                                      const std::string& workingCopy, const std::string& folder = {}) {
  std::vector<std::string> names;
  const auto entries = ListFolder(JoinPath(sample, folder));
  Require(entries.has_value(), "read", JoinPath(sample, folder));
  for (const FolderEntry& entry : *entries) {
    const std::string name = folder.empty() ? entry.name : JoinPath(folder, entry.name);
    if (!entry.isDirectory()) continue;
    if (!HasExtension(entry.name, kSourceFolderExtension)) {
      std::ranges::copy(ArchiveFiles(sample, localRoot, workingCopy, name), std::back_inserter(names));
      continue;
    }
    const std::string library = WithExtension(name, kLibraryExtension);
    std::filesystem::create_directories(JoinPath(localRoot, FolderOf(library)));
    for (const FolderEntry& file : ListFolder(JoinPath(sample, name)).value_or(std::vector<FolderEntry>{})) {
      if (file.name == kCommentFile) continue;
      const std::string archived = JoinPath(FolderOf(library), file.name);
      Require(CopyFileA(JoinPath(JoinPath(sample, name), file.name).c_str(),
                        JoinPath(localRoot, archived).c_str(), FALSE),
              "copy", file.name);
      vm_LibEntrySetSccVersion(sys_GetEnvironment()->pool, JoinPath(workingCopy, library).c_str(),
                               file.name.c_str(), "1.1");
      names.push_back(archived);
    }
  }
  return names;
}

void Configure(const std::string& workspace, const std::string& localRoot) {
  const std::string archive = JoinPath(JoinPath(localRoot, kArchiveFolder), "files");
  UB_InterfacePtr<IUB_SettingsKey> root, key;
  Check(sys_OpenWorkspaceKey(UB_MakeString(workspace).get(), nullptr, KEY_WRITE, root.put()));
  Check(root->CreateKey(UB_MakeString("SourceControl").get(), KEY_WRITE, key.put()));
  const std::pair<const char*, std::string> values[] = {
      {"Provider", kProviderName}, {"UserID", kSampleUser},  {"Project", archive},
      {"AuxProject", ""},          {"LocalRoot", localRoot}, {"LogFile", JoinPath(localRoot, "kwsms.log")},
  };
  for (const auto& [name, value] : values)
    Check(key->SetValue(UB_MakeString(name).get(), UB_MakeString(value).get()));
  Check(root->Flush());
}

/// The export files beside the libraries below the folder, with their libraries.
void CollectExportFiles(const std::string& folder, std::vector<std::string>& files,
                        std::vector<std::string>& libraries) {
  for (const FolderEntry& entry : ListFolder(folder).value_or(std::vector<FolderEntry>{})) {
    const std::string path = JoinPath(folder, entry.name);
    if (entry.isDirectory()) {
      if (entry.name != kArchiveFolder) CollectExportFiles(path, files, libraries);
    } else if (HasExtension(path, kLibraryExtension)) {
      const LibraryFile library(sys_GetEnvironment()->pool, path);
      for (const LibraryFile::Entry& stored : library.List().value_or(std::vector<LibraryFile::Entry>{}))
        if (IsSourceExtension(ExtensionOf(stored.name)) && PathExists(JoinPath(folder, stored.name))) {
          files.push_back(JoinPath(folder, stored.name));
          libraries.push_back(path);
        }
    }
  }
}

}  // namespace

void FillStatusCache(const std::string& workspace) {
  Require(SUCCEEDED(OpenWorkspace(workspace)), "open", workspace);
  const ScopeExit close(CloseWorkspace);
  UB_InterfacePtr<ISccSourceControl> sourceControl;
  const auto opened = GetService<IUB_Workspace>(sys_GetWorkspace());
  Require(opened && SUCCEEDED(opened->GetSourceControl(sourceControl.put())), "connect", workspace);
  const auto operations = Query<ISccOperations>(sourceControl);
  Require(static_cast<bool>(operations), "connect", workspace);

  std::vector<std::string> files, libraries;
  CollectExportFiles(std::string(FolderOf(workspace)), files, libraries);
  std::vector<const char*> names, libraryNames, entryNames;
  for (std::size_t i = 0; i < files.size(); ++i) {
    names.push_back(files[i].c_str());
    libraryNames.push_back(libraries[i].c_str());
    entryNames.push_back(FileNameOf(files[i]).data());
  }
  std::vector<SccStatus> statuses(files.size(), kSccInvalid);
  // A refresh of its own may be under way; this asks all the same.
  sourceControl->ControlRefresh(RefreshCommand::End);
  operations->StatusAndDiff2002(static_cast<LONG>(names.size()), names.data(), libraryNames.data(),
                                entryNames.data(),
                                kSccQueryAskProvider | kSccQueryUpdateCache | kSccQueryDuringRefresh,
                                kSccDiffConfigured, statuses.data(), nullptr);
}

void ConnectToArchive(const std::string& sample, const std::string& workingCopy, const std::string& workspace,
                      const std::string& finalPlace) {
  const std::string archive = JoinPath(workingCopy, kArchiveFolder);
  const std::string colleagueRoot = JoinPath(archive, kSampleColleague);
  std::filesystem::create_directories(colleagueRoot);
  std::filesystem::create_directories(JoinPath(archive, "files"));
  const ArchiveClient colleague(Archive(JoinPath(archive, "files")), kSampleColleague, colleagueRoot);
  const ArchiveClient user(Archive(JoinPath(archive, "files")), kSampleUser, workingCopy);
  for (const std::string& file : ArchiveFiles(sample, colleagueRoot, workingCopy)) {
    Require(colleague.Add(file), "add", file);
    Require(user.Get(file), "get", file);
  }
  for (const char* file : kCheckedOutByUser) Require(user.Checkout(file), "check out", file);
  for (const char* file : kCheckedOutByColleague) Require(colleague.Checkout(file), "check out", file);

  const std::string changed = colleague.LocalPath(kChangedByColleague);
  Require(colleague.Checkout(kChangedByColleague), "check out", changed);
  std::string text = ReadWholeFile(changed).value_or("");
  const std::size_t title = text.find(kChangedTitle);
  Require(title != std::string::npos, "change", changed);
  text.replace(title, std::size(kChangedTitle) - 1, kNewTitle);
  Require(WriteWholeFile(changed, text), "change", changed);
  Require(colleague.Checkin(kChangedByColleague, "A newer revision"), "check in", changed);
  Configure(workspace, finalPlace);
}

}  // namespace host
