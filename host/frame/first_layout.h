#pragma once

#include <string>

#include "platform/environment.h"

namespace host {

/// Stores a layout with which the painter opens on the workspace: its tree rooted there, and the current
/// target's first library selected and listed.
void StoreFirstLayout(IUB_Environment& environment);
/// The same for an edition without workspaces: the tree rooted at the library list, and the application's
/// library selected and listed.
void StoreFirstApplicationLayout(IUB_Environment& environment, const std::string& library);

inline constexpr char kWorkspaceType[] = "Workspace";
inline constexpr char kLibraryListType[] = "Library List";

/// The layout that the painter opens with; empty when none was saved.
std::string SavedLayout(IUB_Environment& environment);
/// Whether the layout shows an item of the type: an edition cannot show all that another one left there.
bool LayoutShows(std::string_view layout, std::string_view type);

}  // namespace host
