#pragma once

// The commands that hand over to the environment's own tools. None of them refreshes a view afterwards:
// the tool takes care of what follows.

class CUB_View;

/// The launcher wizard, unless another painter is open.
void View_CreateExecutable(CUB_View& pane);
void View_Migrate(CUB_View& pane);
void View_SccAdvancedOptions(CUB_View& pane);
void View_RunSccAdminTool(CUB_View& pane);
void View_ConvertToUnicode(CUB_View& pane);
void View_ConvertToAnsi(CUB_View& pane);
/// Shows the object that the environment opened last.
void View_OpenMostRecentObject(CUB_View& pane);
