#include "api/item_creators.h"
#include "base/file_kind.h"
#include "base/host_string.h"
#include "base/paths.h"
#include "base/workspace_targets.h"
#include "items/category_item.h"
#include "items/file_system/file_item.h"
#include "items/file_system/file_system_items.h"
#include "items/file_system/folder_listing.h"
#include "items/item_environment.h"
#include "items/workspace/workspace_path.h"

namespace {

constexpr char kSourceControlMarker[] = "vssver.scc";

/// A folder leaves its libraries to its Libraries category; a target has none.
enum class Libraries { Omit, Include };

bool IsListed(std::string_view file, Libraries libraries) {
  return !EqualsNoCase(file, kSourceControlMarker) &&
         (libraries == Libraries::Include || !HasExtension(file, kLibraryExtension));
}

/// Empty for a target that is not made of the files below a folder.
std::string RootFolderOf(const TargetPtr& target) {
  if (const auto deployed = Query<IUB_TargetLibraryList>(target))
    return FetchText(deployed, &IUB_TargetLibraryList::GetRootFolder);
  return FetchText(Query<IUB_TargetObjects>(target), &IUB_TargetObjects::GetRootFolder);
}

class CUB_FilesFolderItem final : public CategoryItem {
 public:
  CUB_FilesFolderItem(IUB_ServiceContainer* services, Location location)
      : CategoryItem(services, std::move(location), IDS_TYPE_FILES) {
    hasChildren_ = true;
  }

 private:
  void AddChildren(ItemCollection& children) override {
    if (!HasExtension(path(), kTargetExtension))
      return AddFolder(children, path(), *ShareVisibleEntries(path()), Libraries::Omit);
    if (!IsWorkspaceEdition()) throw ResultError(E_FAIL);
    for (const TargetPtr& target : TargetsOf(RequireEnvironmentWorkspace().get())) {
      const std::string file = FetchText(target, &IUB_WorkspaceTarget::GetFileName);
      if (EqualsNoCase(file, path())) return AddTarget(children, target, file);
    }
  }

  void AddTarget(ItemCollection& children, const TargetPtr& target, const std::string& file) {
    if (Query<IUB_Target>(target)) {
      for (const std::string& library : LibrariesOf(target.get()))
        children.Add(UB_CreateLibraryRootItem(services(), LocationWithPath(library).Set(part::kTarget, file),
                                              LibraryLabel::WithFolder));
    } else if (const std::string root = RootFolderOf(target); !root.empty()) {
      AddFolder(children, root, ListVisibleEntries(root), Libraries::Include);
    }
  }

  void AddFolder(ItemCollection& children, const std::string& folder, std::span<const FolderEntry> entries,
                 Libraries libraries) {
    const bool listsFiles = IsWorkspaceEdition();
    FileItemFactory files(services(), folder);
    const FolderItemFactory folders(services(), location(), files.dates());
    for (const FolderEntry& entry : entries) {
      const std::string child = JoinPath(folder, entry.name);
      if (entry.isDirectory())
        children.Add(folders.Create(child, entry));
      else if (listsFiles && IsListed(entry.name, libraries))
        children.Add(files.CreateByExtension(location().With(part::kPath, child), &entry));
    }
  }
};

}  // namespace

ItemPtr UB_CreateFilesFolderItem(IUB_ServiceContainer* services, const Location& location) {
  return Make<CUB_FilesFolderItem>(services, location);
}
