/*
 * Keeps one list object per path, so that changes made by separate calls gather in the same list
 * until they are closed together. A refresh finds the owner of an item, opens the owner's list for
 * writing and leaves it open; a later close commits or discards it. The lock guards the map alone
 * and is released before a list is opened, updated or closed.
 */
#include "scc/lists/target_lists.h"

#include "api/item_lookup.h"
#include "api/item_records.h"
#include "base/file_kind.h"
#include "base/item_properties.h"
#include "base/paths.h"
#include "base/scc_access.h"

namespace {

/// The library or target whose list records an item.
struct ListOwner {
  std::string file;  ///< Empty when no list does.
  UINT flags;
};

ListOwner OwnerOf(const PainterService& painter, IUB_Item* item) {
  for (const UINT type : {IDS_TYPE_WORKSPACES, IDS_TYPE_TARGETS, IDS_TYPE_LIBRARY})
    if (IsOfType(item, type)) return {};
  if (Lib_IsEntryItem(item)) return {LocationOf(item).path(), kSccLibraryList};
  return {FetchText(FindFolderTarget(&painter, item), &IUB_WorkspaceTarget::GetFileName)};
}

HRESULT CloseAll(const NoCaseMap<ObjectListPtr>& lists, bool commit) {
  HRESULT firstFailure = S_OK;
  // The loop goes on after a failure, so no list stays open because of an earlier one. With
  // results S_OK, E_FAIL, E_ABORT the answer is E_FAIL.
  for (const auto& [path, list] : lists)
    if (const HRESULT result = list->Close(commit); SUCCEEDED(firstFailure)) firstFailure = result;
  return firstFailure;
}

}  // namespace

ObjectListPtr SccTargetLists::Scc_OpenTargetList(IUB_ServiceContainer* services, const std::string& path,
                                                 UINT flags) {
  const auto sourceControl = SourceControlOf(services);
  const std::lock_guard lock(lock_);
  if (!lists_) return nullptr;
  // A list that exists is returned whatever the flags say, even when the container has no source
  // control.
  if (const auto found = lists_->find(path); found != lists_->end()) return found->second;
  if (!sourceControl) return nullptr;
  const auto create = flags & kSccLibraryList ? Scc_CreateLibraryObjectList : Scc_CreateDirectoryList;
  return lists_->emplace(path, create(sourceControl.get(), path)).first->second;
}

HRESULT SccTargetLists::Scc_RefreshTargetLists(IUB_ServiceContainer* services, const PainterService& painter,
                                               IEnumUnknown* items, bool add) {
  items->Reset();
  for (const ItemPtr& item : Elements<IUB_Item>(items)) {
    const ListOwner owner = OwnerOf(painter, item.get());
    // The two are equal when there is no extension to remove, as with the empty path of a
    // workspace, target or library item. Such items are passed over without failing the call.
    if (WithoutExtension(owner.file) == owner.file) continue;
    const ObjectListPtr list =
        Scc_OpenTargetList(services, WithExtension(owner.file, kObjectListExtension), owner.flags);
    if (!list) return E_FAIL;
    HRESULT result = list->Open(services, TRUE);
    if (SUCCEEDED(result)) result = list->Update(item.get(), add);
    if (FAILED(result)) return result;
  }
  return S_OK;
}

HRESULT SccTargetLists::Scc_ForEachListEntry(bool commit) {
  std::unique_lock lock(lock_);
  // The copy holds its own references, so the lists outlive a Stop on another thread.
  const auto lists = lists_;
  lock.unlock();
  return lists ? CloseAll(*lists, commit) : E_FAIL;
}

void SccTargetLists::Stop() {
  std::unique_lock lock(lock_);
  const auto lists = std::exchange(lists_, std::nullopt);
  lock.unlock();
  if (lists) CloseAll(*lists, false);
}

void SccTargetLists::Start() {
  const std::lock_guard lock(lock_);
  if (!lists_) lists_.emplace();
}
