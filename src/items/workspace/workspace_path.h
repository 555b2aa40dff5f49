#pragma once

// The item of the open workspace is not named by its file but by its display name, as in
// "sales (C:\work).kww", and by "(No Workspace)" while none is open.

#include <optional>
#include <string>

#include "base/interface_ptr.h"
#include "platform/workspace.h"

/// Nothing for a workspace that has no display name.
std::optional<std::string> WorkspaceItemPath(IUB_Workspace& workspace);

/// For the container's workspace, or for none. Throws when the workspace has no display name.
std::string CurrentWorkspaceItemPath(IUB_ServiceContainer* services);

/// False where an application is open without a workspace, so that its library list takes that place.
bool HasWorkspaceRoot(IUB_ServiceContainer* services);

/// The environment's workspace, whatever container an item was made with; empty when none is open.
UB_InterfacePtr<IUB_Workspace> EnvironmentWorkspace();
/// Throws when none is open.
UB_InterfacePtr<IUB_Workspace> RequireEnvironmentWorkspace();

/// True, after telling the user, when the open workspace's file is read-only, so that it cannot be saved.
bool RefuseReadOnlyWorkspace();
