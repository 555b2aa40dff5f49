#pragma once

// How an item stands towards the open workspace. Painter, container and item may be null throughout, and
// whatever cannot be found out gives false or an empty holder.

#include <optional>
#include <string>

#include "api/painter.h"
#include "api/source_control.h"
#include "platform/workspace.h"

template <class T>
class UB_InterfacePtr;

/// The first target whose library list holds the item's library; none in the editions without targets.
UB_InterfacePtr<IUB_WorkspaceTarget> UB_FindItemTarget(const PainterService* painter, IUB_Item* item);

/// True when a target lists the item's library or, in the editions without targets, the application does.
bool IsInTargetLibraries(const PainterService* painter, IUB_Item* item);

/// The first target that answers `IUB_TargetLibraryList` and whose root folder holds the item.
UB_InterfacePtr<IUB_WorkspaceTarget> UB_CollectItems(const PainterService* painter, IUB_Item* item);
/// The same among the targets that answer `IUB_TargetObjects`.
UB_InterfacePtr<IUB_WorkspaceTarget> UB_CollectItems2(const PainterService* painter, IUB_Item* item);
/// What `UB_CollectItems` gives, or else `UB_CollectItems2`.
UB_InterfacePtr<IUB_WorkspaceTarget> FindFolderTarget(const PainterService* painter, IUB_Item* item);

/// The open workspace, when the item stands for it.
UB_InterfacePtr<IUB_Workspace> UB_IsOpenWorkspaceItem(const PainterService* painter, IUB_Item* item);
/// The target of the open workspace that the item stands for.
UB_InterfacePtr<IUB_WorkspaceTarget> UB_IsOpenWorkspaceTargetItem(const PainterService* painter,
                                                                  IUB_Item* item);

/// A target of the open workspace whose objects are kept in libraries.
bool UB_IsWorkspaceTargetItem(IUB_ServiceContainer* services, IUB_Item* item);
/// A target of the open workspace that is made of the files below a folder.
bool UB_IsTargetItemInWorkspace(IUB_ServiceContainer* services, IUB_Item* item);
/// A folder that belongs to such a target.
bool UB_IsWorkspaceFolderItem(IUB_ServiceContainer* services, IUB_Item* item);

/// What source control knows an item by.
struct SccFileName {
  std::string file;
  std::string library;  ///< Empty unless the item is a library entry.
  std::string entry;    ///< As in "w_main.srw".
};

/// For an entry, the name of its export file beside its library; for any other item, its path.
std::optional<SccFileName> UB_BuildEntrySourceName(IUB_Item* item);

struct ItemFileStatus {
  SccStatus status = kSccInvalid;
  std::string version;
};

/// Asks source control about the file behind the item, and waits for the answer.
ItemFileStatus UB_QueryItemFileStatus(const PainterService* painter, ISccSourceControl* sourceControl,
                                      IUB_Item* item);

/// Has a painter that is a single tree show the most recent object again.
void Painter_ResendMostRecent(const PainterService* painter);
