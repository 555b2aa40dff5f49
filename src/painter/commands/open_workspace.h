#pragma once

#include <string>
#include <string_view>

class CUB_View;
struct IUB_Item;

/// Opens the selected workspace; for the pane's root, which is the open one, it asks for another.
void View_OnOpenSelectedWorkspace(CUB_View& pane);

/// Asks for a workspace file and opens it, or with `addsTarget` for a target file and adds it to the open
/// workspace, unless that workspace's file is read-only.
void View_OnOpenWorkspace(CUB_View& pane, bool addsTarget = false);
void View_OnAddTarget(CUB_View& pane);

/// Closes the open workspace for the item's, unless it is that one or the environment objects.
void View_MakeWorkspaceCurrent(CUB_View& pane, IUB_Item* item);

/// "sales (C:\work)" for "C:\work\sales.kww".
std::string WorkspaceDisplayText(std::string_view file);
