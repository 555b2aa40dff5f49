/*
 * Turns a location into the item it names, through one provider for files and one for libraries.
 * Each first checks that the location belongs to its service, then goes from the most specific
 * part of the location to the most general, so the order of the tests decides what is created. The
 * file provider falls back on the kind of the path, the library provider on the named kind of
 * entry. A location that breaks a provider's expectations ends in E_UNEXPECTED.
 */
#include "api/item_creators.h"
#include "base/file_kind.h"
#include "base/kinds.h"
#include "base/services.h"
#include "base/string_table.h"
#include "framework/item_base.h"
#include "framework/provider.h"
#include "items/file_system/file_system_items.h"
#include "items/libraries/library_items.h"
#include "items/members/object_browser.h"
#include "items/workspace/workspace_path.h"
#include "resources/shared_ids.h"

namespace {

void Expect(bool condition) {
  if (!condition) throw ResultError(E_UNEXPECTED);
}

/// The library list is also the parent of the libraries that it lists, but not of their entries.
bool NamesLibraryList(const Location& location) {
  // The type in a location is the displayed text, so it is compared with the loaded string and not
  // with an id.
  const std::string libraryList = LoadText(IDS_TYPE_LIBRARY_LIST);
  const std::string type = location.Get(part::kType);
  // A location names the list directly by its type, or as a parent: the parent type is the list,
  // the type carries the upward mark, and the path is not itself a library. With a library's path
  // the same location means that library and goes on to the switch in `ItemAt`.
  return EqualsNoCase(type, libraryList) || (EqualsNoCase(location.Get(part::kParentType), libraryList) &&
                                             FindChar(type, kUpwardMark) != kNotFound &&
                                             GetWorkspaceFileKind(location.path()) != CUB_FileKind::Library);
}

class CUB_FileProvider final : public CUB_Provider {
 public:
  explicit CUB_FileProvider(IUB_ServiceContainer* services) : CUB_Provider(services, SID_UBFileProvider) {}

 private:
  ItemPtr ItemAt(const Location& location) override {
    Expect(EqualsNoCase(location.Get(part::kService), kFileService));
    // Has to come before the tests of the path, which would otherwise make an item for whatever
    // file or folder the list's path names.
    if (NamesLibraryList(location)) return UB_CreateLibraryListItem(services(), location);
    if (!location.Has(part::kPath)) {
      // Without a path, a host still names a drive, and with neither the location is the computer.
      return location.Has(part::kHost) ? CreateDriveItem(services(), location)
                                       : CreateComputerItem(services(), location);
    }
    switch (GetWorkspaceFileKind(location.path())) {
      case CUB_FileKind::Library: return UB_CreateLibraryRootItem(services(), location);
      case CUB_FileKind::Folder: return CreateFolderItem(services(), location);
      case CUB_FileKind::Root: return CreateDriveItem(services(), location);
      // The open workspace goes by a display name, so the path can't be used as it came.
      case CUB_FileKind::Workspace: return CurrentWorkspaceItem(location);
      case CUB_FileKind::Target: return UB_CreateTargetItem(services(), location, ItemPlacement::InBrowser);
      case CUB_FileKind::File: return UB_CreateFileItem(services(), location);
    }
    // Reached only for a kind that has no case above.
    return {};
  }

  /// Whichever workspace the location names, the item is that of the open one.
  ItemPtr CurrentWorkspaceItem(Location location) const {
    // With an application open and no workspace there is no workspace item to show, so the
    // computer takes its place.
    if (!HasWorkspaceRoot(services())) return CreateComputerItem(services());
    // Works on its own copy of the location. With no workspace open the path becomes the "(No
    // Workspace)" text, which `CUB_WorkspaceItem` recognises by its label.
    location.Set(part::kPath, CurrentWorkspaceItemPath(services()));
    return UB_CreateWorkspaceItem(services(), location, ItemPlacement::InBrowser);
  }
};

class CUB_LibraryProvider final : public CUB_Provider {
 public:
  explicit CUB_LibraryProvider(IUB_ServiceContainer* services)
      : CUB_Provider(services, SID_UBLibraryProvider) {}

 private:
  ItemPtr ItemAt(const Location& location) override {
    Expect(EqualsNoCase(location.Get(part::kService), kLibraryService));
    // A class or a text lies within an entry, so both parts are tested before the location is
    // taken for the entry itself.
    if (location.Has(part::kBrowse)) return UB_CreateClassItem(services(), location);
    if (location.Has(part::kText)) return UB_CreateTextItem(services(), location);
    // Only an entry must have an object name and a known kind here; classes and texts have been
    // returned already.
    Expect(!location.Get(part::kObject).empty());
    const KindInfo* kind = FindKindByName(location.Get(part::kType));
    Expect(kind != nullptr);
    return UB_CreateEntryItem(services(), location, *kind);
  }
};

}  // namespace

HRESULT WINAPI KL_CreateFileProvider(IUB_ServiceContainer* services, REFIID iid, void** provider) {
  return CreateInstance<CUB_FileProvider>(iid, provider, services);
}

HRESULT WINAPI KL_CreateLibraryProvider(IUB_ServiceContainer* services, REFIID iid, void** provider) {
  return CreateInstance<CUB_LibraryProvider>(iid, provider, services);
}
