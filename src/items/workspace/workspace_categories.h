#pragma once

#include "base/item_properties.h"

/// Has no children: the workspace files of a folder come with its other files.
ItemPtr UB_CreateWorkspacesFolderItem(IUB_ServiceContainer* services, const Location& location);

/// Below the item of the open workspace it lists the targets, and elsewhere nothing.
ItemPtr UB_CreateTargetsFolderItem(IUB_ServiceContainer* services, const Location& location);
