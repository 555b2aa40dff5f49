#pragma once

// Deploying a workspace, a target, a project or files, and running windows and Recordpanes.

class CUB_View;

/// A workspace deploys once no painter is open, a target once none of its own is, a project in the target
/// that the user chooses, and files through the default target's libraries.
void View_Deploy(CUB_View& pane);
/// Runs every selected window and Recordpane in the target that holds the first one.
void View_RunPreview(CUB_View& pane);
