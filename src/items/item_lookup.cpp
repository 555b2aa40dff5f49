#include "api/item_lookup.h"

#include <algorithm>

#include "api/command_ids.h"
#include "base/host_string.h"
#include "base/library_list.h"
#include "base/paths.h"
#include "base/services.h"
#include "framework/item_kinds.h"
#include "items/path_lookup.h"
#include "items/workspace/workspace_path.h"

namespace {

UB_InterfacePtr<IUB_Workspace> WorkspaceOf(const PainterService* painter) {
  return GetService<IUB_Workspace>(painter ? painter->services() : nullptr);
}

template <class Matches>
TargetPtr FirstTarget(const PainterService* painter, Matches matches) {
  for (const TargetPtr& target : TargetsOf(WorkspaceOf(painter).get()))
    if (matches(target)) return target;
  return {};
}

/// The first target of the workspace whose library list holds the library.
TargetPtr UB_LocateTargetsByPath(const PainterService* painter, std::string_view library) {
  if (!painter || !painter->environment().IsEdition(kEditionWorkspace)) return {};
  return FirstTarget(painter, [&](const TargetPtr& target) {
    return std::ranges::any_of(LibrariesOf(target.get()),
                               [&](const std::string& listed) { return EqualsNoCase(listed, library); });
  });
}

template <class FolderTarget>
TargetPtr TargetHolding(const PainterService* painter, std::string_view path) {
  return FirstTarget(painter, [&](const TargetPtr& target) {
    return IsWithinFolder(path, FetchText(Query<FolderTarget>(target), &FolderTarget::GetRootFolder));
  });
}

constexpr auto UB_CollectItemsWorker = TargetHolding<IUB_TargetLibraryList>;
constexpr auto UB_CollectItems2Worker = TargetHolding<IUB_TargetObjects>;

/// Without workspaces, the current target's library list counts.
bool UB_IsInCurrentTargetList(const PainterService* painter, const std::string& library) {
  IUB_Environment* environment = EnvironmentOf(painter->services());
  return environment && Lib_IsInTargetLibraryList(*environment, library);
}

TargetPtr TargetOfItem(IUB_ServiceContainer* services, IUB_Item* item) {
  if (!UB_IsTargetItem(item)) return {};
  return FindTarget(GetService<IUB_Workspace>(services).get(), UB_GetItemPath(item));
}

}  // namespace

bool IsTargetLibrary(const PainterService* painter, const std::string& library) {
  if (!painter || library.empty()) return false;
  if (painter->environment().IsEdition(kEditionWorkspace))
    return static_cast<bool>(UB_LocateTargetsByPath(painter, library));
  return UB_IsInCurrentTargetList(painter, library);
}

TargetPtr FolderTargetOf(const PainterService* painter, std::string_view path) {
  const TargetPtr target = UB_CollectItemsWorker(painter, path);
  return target ? target : UB_CollectItems2Worker(painter, path);
}

TargetPtr UB_FindItemTarget(const PainterService* painter, IUB_Item* item) {
  return UB_LocateTargetsByPath(painter, UB_GetItemPath(item));
}

bool IsInTargetLibraries(const PainterService* painter, IUB_Item* item) {
  return IsTargetLibrary(painter, UB_GetItemPath(item));
}

TargetPtr UB_CollectItems(const PainterService* painter, IUB_Item* item) {
  return UB_CollectItemsWorker(painter, UB_GetItemPath(item));
}

TargetPtr UB_CollectItems2(const PainterService* painter, IUB_Item* item) {
  return UB_CollectItems2Worker(painter, UB_GetItemPath(item));
}

TargetPtr FindFolderTarget(const PainterService* painter, IUB_Item* item) {
  return FolderTargetOf(painter, UB_GetItemPath(item));
}

UB_InterfacePtr<IUB_Workspace> UB_IsOpenWorkspaceItem(const PainterService* painter, IUB_Item* item) {
  const auto workspace = WorkspaceOf(painter);
  if (!workspace || !UB_IsWorkspaceItem(item)) return {};
  const auto path = WorkspaceItemPath(*workspace);
  return path && EqualsNoCase(*path, UB_GetItemPath(item)) ? workspace : nullptr;
}

TargetPtr UB_IsOpenWorkspaceTargetItem(const PainterService* painter, IUB_Item* item) {
  return painter ? TargetOfItem(painter->services(), item) : nullptr;
}

bool UB_IsWorkspaceTargetItem(IUB_ServiceContainer* services, IUB_Item* item) {
  return static_cast<bool>(Query<IUB_Target>(TargetOfItem(services, item)));
}

bool UB_IsTargetItemInWorkspace(IUB_ServiceContainer* services, IUB_Item* item) {
  const TargetPtr target = TargetOfItem(services, item);
  return Query<IUB_TargetLibraryList>(target) || Query<IUB_TargetObjects>(target);
}

bool UB_IsWorkspaceFolderItem(IUB_ServiceContainer* services, IUB_Item* item) {
  return UB_IsFolderItem(item) && FindFolderTarget(GetService<PainterService>(services).get(), item);
}

void Painter_ResendMostRecent(const PainterService* painter) {
  if (painter && painter->state().mode == kSinglePaneMode)
    SendMessageA(painter->window(), WM_COMMAND, ID_MOST_RECENT_OBJECT, 0);
}
