#pragma once

// The targets of a workspace. Workspace and target may be null throughout.

#include <string>
#include <vector>

#include "base/interface_ptr.h"
#include "platform/workspace.h"

using TargetPtr = UB_InterfacePtr<IUB_WorkspaceTarget>;

std::vector<TargetPtr> TargetsOf(IUB_Workspace* workspace);

/// Empty when the path is no target file of the workspace.
TargetPtr FindTarget(IUB_Workspace* workspace, std::string_view path);

/// In the order of its library list; none for a target that has no libraries.
std::vector<std::string> LibrariesOf(IUB_WorkspaceTarget* target);

/// Those of all its targets, each once.
std::vector<std::string> LibrariesOfWorkspace(IUB_Workspace* workspace);
