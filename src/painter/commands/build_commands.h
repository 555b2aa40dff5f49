#pragma once

// Building, running and debugging a workspace, its targets and its files.

class CUB_View;

/// A workspace rebuilds all its targets once no painter is open; a target builds as it is made current.
/// In the editions without workspaces the painter's application builds whatever is selected.
void View_IncrementalBuild(CUB_View& pane);
void View_FullBuild(CUB_View& pane);
/// Hands the paths of all selected items to the default target's libraries and objects to build.
void View_BuildFiles(CUB_View& pane);
/// A workspace runs or debugs through the environment's own command, a target as it is made current.
void View_Run(CUB_View& pane);
void View_Debug(CUB_View& pane);
