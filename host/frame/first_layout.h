#pragma once

#include <string>

#include "platform/environment.h"

namespace host {

/// Stores a layout with which the painter opens on the workspace: its tree rooted there, and the current
/// target's first library selected and listed.
void StoreFirstLayout(IUB_Environment& environment);
/// The same for an edition without workspaces: the tree rooted at the library list, and the application's
/// library selected and listed. A layout that shows a workspace is replaced, one of the user's kept.
void StoreFirstApplicationLayout(IUB_Environment& environment, const std::string& library);

}  // namespace host
