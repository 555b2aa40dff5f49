#include "painter/commands/scc/object_listing.h"

#include "api/item_creators.h"
#include "api/item_lookup.h"
#include "api/object_list.h"
#include "base/file_kind.h"
#include "base/files.h"
#include "base/host_string.h"
#include "base/kinds.h"
#include "base/library_file.h"
#include "base/location.h"
#include "base/paths.h"
#include "base/scc_access.h"
#include "base/scope_guards.h"
#include "base/services.h"
#include "base/workspace_targets.h"
#include "framework/item_kinds.h"
#include "library/source_control_log.h"
#include "painter/pane/target_choice.h"
#include "scc/files/local_root.h"

namespace {

constexpr int kLogDetail = 3;
constexpr char kProviderFolderFile[] = "vssver.scc";

std::string ObjectListFileOf(const std::string& path) { return WithExtension(path, kObjectListExtension); }

}  // namespace

ObjectListing::ObjectListing(const CUB_View& pane, IUB_ServiceContainer* workspace,
                             SccDialogOperation operation)
    : pane_(pane), workspace_(workspace), operation_(operation) {
  if (const auto settings = Scc_GetManager(workspace)) {
    localRoot_ = FetchText(settings, &ISccSettings::GetLocalRoot);
    logLevel_ = FetchValue(settings, &ISccSettings::GetLogLevel);
  }
  caseSensitive_ = FetchValue(SourceControlOf(workspace), &ISccSourceControl::IsCaseSensitive);
}

void ObjectListing::AddSelected(IUB_Item* item) {
  if (UB_IsWorkspaceItem(item)) {
    // Only the open workspace is known by its targets; any other workspace file stands for itself.
    if (UB_IsOpenWorkspaceItem(&pane_.painter(), item)) return BldObjListFromWorkspace();
    return AddFileObject(UB_GetItemPath(item), ItemPtr(item));
  }
  if (UB_IsTargetItem(item)) return BldObjListFromTarget(UB_GetItemPath(item));
  if (UB_IsLibraryItem(item)) return BldObjListFromLibrary(UB_GetItemPath(item));
  const auto name = UB_BuildEntrySourceName(item);
  if (!name || name->file.empty()) return;
  if (name->library.empty()) return AddFileObject(name->file, ItemPtr(item));
  CreateKWLObject(name->library, name->entry, ItemPtr(item));
}

void ObjectListing::BldObjListFromWorkspace() {
  const auto workspace = View_CurrentWorkspace(pane_);
  for (const TargetPtr& target : TargetsOf(workspace.get()))
    BldObjListFromTarget(FetchText(target, &IUB_WorkspaceTarget::GetFileName));
}

void ObjectListing::BldObjListFromTarget(const std::string& targetFile) {
  const auto workspace = View_CurrentWorkspace(pane_);
  const TargetPtr target = FindTarget(workspace.get(), targetFile);
  if (!target) return;
  const DWORD start = GetTickCount();
  if (logLevel_ >= 2)
    WriteLog(LogLevel::Detail, PaneAction::Skip, "\r\nSrcOptDlg - BldObjListFromTarget: " + targetFile);
  AddFileObject(targetFile);
  if (const auto libraries = Query<IUB_Target>(target)) {
    for (const std::string& library : LibrariesOf(target.get())) BldObjListFromLibrary(library);
  } else {
    std::string folder;
    if (const auto files = Query<IUB_TargetLibraryList>(target))
      folder = FetchText(files, &IUB_TargetLibraryList::GetRootFolder);
    else if (const auto objects = Query<IUB_TargetObjects>(target))
      folder = FetchText(objects, &IUB_TargetObjects::GetRootFolder);
    if (!folder.empty()) BldObjListFromDirectory(folder);
    if (operation_ != SccDialogOperation::Add) BldObjListFromObjectList(targetFile, 0, false);
  }
  if (logLevel_ >= 2)
    WriteLog(LogLevel::Detail, PaneAction::Skip,
             Format("%lu Objects in Target. %ld milliseconds.\r\n", objects_.size(), GetTickCount() - start));
}

void ObjectListing::BldObjListFromLibrary(const std::string& library) {
  if (EqualsNoCase(ExtensionOf(library), "kwd") || ExtensionOf(library).empty()) return;
  const LibraryFile file(pane_.state().pool, library);
  if (file) {
    const auto entries = file.List();
    if (entries && logLevel_ >= 3)
      WriteLog(LogLevel::Trace, PaneAction::Skip,
               Format("\r\nSrcOptDlg - BldObjListFromLibrary: %s  Entries=%lu", library, entries->size()));
    for (const LibraryFile::Entry& entry : entries.value_or(std::vector<LibraryFile::Entry>{})) {
      // The source entries stand for their objects; companions and compiled entries have none of their own.
      if (KindOfSourceName(entry.name)) CreateKWLObject(library, entry.name);
    }
  }
  ReadObjectListOf(library);
}

void ObjectListing::MarkListedEntries() {
  NoCaseSet libraries;
  for (const ListedObject& object : objects_)
    if (object.isEntry && !object.listKnown) libraries.insert(object.library);
  const ScopedValue<bool> marking(marksOnly_, true);
  for (const std::string& library : libraries) ReadObjectListOf(library);
}

void ObjectListing::ReadObjectListOf(const std::string& library) {
  if (!BldObjListFromObjectList(library, kSccLibraryList, true)) return;
  for (ListedObject& object : objects_)
    if (object.isEntry && IsSamePath(object.library, library)) object.listKnown = true;
}

bool ObjectListing::BldObjListFromObjectList(const std::string& ownerFile, UINT flags, bool ofLibrary) {
  const auto sourceControl = SourceControlOf(workspace_);
  if (!sourceControl) return false;
  UB_InterfacePtr<IObjectList> list;
  if (FAILED(sourceControl->OpenTargetList(workspace_, UB_MakeString(ObjectListFileOf(ownerFile)).get(),
                                           flags, list.put())) ||
      !list)
    return false;
  if (FAILED(list->Open(workspace_, FALSE))) return false;
  const ScopeExit close([&] { list->Close(FALSE); });
  const auto entries = Fetch(list, &IObjectList::GetEntries);
  if (!entries) return false;
  const ScopedValue<bool> inList(inObjectList_, ofLibrary);
  UB_InterfacePtr<IUnknown> next;
  while (entries->Next(1, next.put(), nullptr) == S_OK) {
    if (const auto leaf = Query<IDirectoryListEntry>(next)) {
      CreateKWLObject(FetchText(leaf, &IDirectoryListEntry::GetContainerPath),
                      FetchText(leaf, &IDirectoryListEntry::GetLeafName));
    } else if (const auto entry = Query<IObjectListEntry>(next)) {
      AddFileObject(FetchText(entry, &IObjectListEntry::GetFullPath));
    }
  }
  return true;
}

void ObjectListing::BldObjListFromDirectory(const std::string& folder) {
  const auto listing = ListFolder(folder);
  if (!listing) return;
  std::vector<std::string> subfolders;
  const bool offersFiles = pane_.painter().environment().IsEdition(kEditionWorkspace);
  for (const FolderEntry& entry : *listing) {
    const std::string path = JoinPath(folder, entry.name);
    if (entry.isDirectory()) {
      // A link may lead back up the tree; its own folder is listed where it really lies.
      if (!(entry.attributes & FILE_ATTRIBUTE_REPARSE_POINT)) subfolders.push_back(path);
    } else if (offersFiles && !EqualsNoCase(entry.name, kProviderFolderFile)) {
      AddFileObject(path);
    }
  }
  for (const std::string& subfolder : subfolders) BldObjListFromDirectory(subfolder);
}

void ObjectListing::AddFileObject(const std::string& path, ItemPtr item) {
  if (path.empty() || marksOnly_) return;
  if (!item) {
    // Names that come from an object list count only inside the local root.
    if (inObjectList_ && !IsInsideLocalRoot(path)) return;
    try {
      item = CreateDetachedFileItem(pane_.services(), Location(kFileService, path));
    } catch (...) {
      return;
    }
  }
  AddItem({.text = caseSensitive_ ? path : ToLower(path), .item = std::move(item), .file = path});
}

void ObjectListing::CreateKWLObject(const std::string& library, const std::string& entryName, ItemPtr item) {
  const KindInfo* kind = KindOfSourceName(entryName);
  if (!kind || library.empty()) {
    if (logLevel_ > kLogDetail)
      WriteLog(LogLevel::Trace, PaneAction::Skip, "CreateKWLObject Filter: " + entryName + "  ObjType=");
    return;
  }
  const std::string listLibrary = caseSensitive_ ? library : ToLower(library);
  const std::string listName = caseSensitive_ ? entryName : ToLower(entryName);
  std::string text = Format("%s(%s)", listLibrary, listName);
  if (marksOnly_) return MarkListed(text);
  const std::string file = JoinPath(FolderOf(library), entryName);
  if (!IsInsideLocalRoot(file) && inObjectList_) return;
  if (!item) {
    try {
      Location location(kLibraryService, library);
      location.Set(part::kObject, WithoutExtension(entryName));
      item = UB_CreateEntryItem(pane_.services(), location, *kind);
    } catch (...) {
      return;
    }
  }
  AddItem({.text = std::move(text),
           .item = std::move(item),
           .file = file,
           .library = library,
           .entry = entryName,
           .isEntry = true,
           .fromObjectList = inObjectList_,
           .listed = inObjectList_});
}

void ObjectListing::MarkListed(const std::string& text) {
  if (const auto known = texts_.find(text); known != texts_.end()) objects_[known->second].listed = true;
}

void ObjectListing::AddItem(ListedObject object) {
  const auto [known, isNew] = texts_.try_emplace(object.text, objects_.size());
  if (!isNew) {
    // An entry of the library that its object list names too.
    objects_[known->second].listed |= object.listed;
    if (logLevel_ > kLogDetail)
      WriteLog(LogLevel::Trace, PaneAction::Skip, "AddItem Duplicate: " + ToLower(object.text));
    return;
  }
  objects_.push_back(std::move(object));
}

bool ObjectListing::IsInsideLocalRoot(const std::string& path) const {
  return !localRoot_.empty() && LocalRoot(localRoot_).Contains(path);
}

std::vector<SccStatus> ObjectListing::QueryStatuses(ISccOperations* operations) const {
  std::vector<SccStatus> statuses(objects_.size(), kSccInvalid);
  if (!operations || objects_.empty() || operation_ == SccDialogOperation::RefreshStatus) return statuses;
  std::vector<const char*> files, libraries, entries;
  for (const ListedObject& object : objects_) {
    files.push_back(object.file.c_str());
    libraries.push_back(object.isEntry ? object.library.c_str() : nullptr);
    entries.push_back(object.isEntry ? object.entry.c_str() : nullptr);
  }
  if (FAILED(operations->StatusAndDiff2002(static_cast<LONG>(files.size()), files.data(), libraries.data(),
                                           entries.data(), kSccQueryUpdateCache, kSccDiffConfigured,
                                           statuses.data(), nullptr)))
    std::ranges::fill(statuses, kSccInvalid);
  return statuses;
}
