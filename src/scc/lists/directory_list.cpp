#include "base/pool.h"
#include "platform/vm_paths.h"
#include "scc/lists/list_entries.h"
#include "scc/lists/object_list.h"
#include "scc/manager.h"

namespace {

/// The full paths of the folder's files in the archive; none when the provider does not tell.
std::vector<std::string> ArchivedFilesOf(SccSession& session, const char* folder) {
  VmList* list = nullptr;
  SMS_BuildList(&session, 1, &folder, kSccListFolders, nullptr, &list);
  const ScopeExit freeList([&] { Scc_FreeList(&session, list); });
  std::vector<std::string> files;
  for (const SccListEntry* entry : ListItems<SccListEntry>(list)) files.push_back(entry->name);
  return files;
}

/// Records the folders of a web target, for good. Its entries are the files that the archive has in them.
class CSccDirectoryList final : public CSccObjectList {
 public:
  CSccDirectoryList(ISccSourceControl* sourceControl, std::string_view path)
      : CSccObjectList(sourceControl, path, {"Directories"}) {}

 private:
  enum Section { kDirectories };

  bool AddEntry(const std::string& name, const std::string&) override {
    const std::size_t folderEnd = FindLastChar(name, '\\');
    if (folderEnd == kNotFound) return false;
    const std::string folder = name.substr(0, folderEnd);
    if (FindRecord(kDirectories, folder)) return false;
    SetRecord(kDirectories, folder, "");
    return true;
  }

  void RemoveEntry(const std::string&) override {}

  StringPtr FindEntry(const std::string&) const override { return nullptr; }

  void EnumerateEntries(Collection<IObjectListEntry>& entries) const override {
    const auto manager = CSccManager::Of(&sourceControl());
    const ProviderPtr provider = manager ? manager->provider() : nullptr;
    if (!provider) return;
    const LocalRoot& root = localRoot();
    for (const Record& record : RecordsOf(kDirectories)) {
      const auto folder = root.Resolve(record.name);
      if (!folder || !vm_EnsureFolders(record.name.c_str(), root.folder().c_str())) continue;
      for (const std::string& file : ArchivedFilesOf(provider->session(), folder->c_str()))
        entries.Add(Scc_CreateObjectListEntry(root.folder(), root.RelativeName(file)));
    }
  }
};

}  // namespace

ObjectListPtr Scc_CreateDirectoryList(ISccSourceControl* sourceControl, std::string_view path) {
  return Make<CSccDirectoryList>(sourceControl, path);
}
