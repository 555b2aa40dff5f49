#pragma once

// Finds the target in whose environment a command runs. Every result is null or empty when there is none,
// and a workspace may be null throughout.

#include <string>

#include "base/workspace_targets.h"
#include "painter/pane/pane.h"

/// The workspace that is open now.
UB_InterfacePtr<IUB_Workspace> View_CurrentWorkspace(const CUB_View& pane);
/// Its own container, where source control starts from.
UB_InterfacePtr<IUB_ServiceContainer> View_GetWorkspace(const CUB_View& pane);

/// The target that the pane shows the item under, or else one that lists the item's library; it becomes the
/// current target. Among several the user chooses, in a dialog named after the operation. Without an
/// operation the first is taken, and the current target stays.
///
/// For the operation "Open" on an application only the targets of `applicationName` count, and the user is
/// told when there is none.
IUB_Environment* View_SelectTarget(const CUB_View& pane, IUB_Item* item, const std::string& operation = {},
                                   const std::string& applicationName = {});

struct ChosenTarget {
  IUB_Environment* environment = nullptr;
  bool cancelled = false;  ///< The user was asked, and chose none.
};
/// The same, telling a choice that the user cancelled from an item that no target holds.
ChosenTarget View_ChooseTarget(const CUB_View& pane, IUB_Item* item, const std::string& operation,
                               const std::string& applicationName = {});

/// The current or the default target, or the first with libraries when that one has none.
IUB_Environment* UB_CurrentTargetEnvironment(IUB_Workspace* workspace);
/// The first target with libraries.
IUB_Environment* UB_FirstTargetEnvironment(IUB_Workspace* workspace);
/// The only target with libraries, or the one that the user chooses.
IUB_Environment* UB_SelectOnlyTarget(IUB_Environment& environment, const std::string& prompt);
