#pragma once

#include "api/events.h"

class CUB_View;

/// Runs the command's handler, if it has one and this pane is to act.
void View_OnCommand(CUB_View& pane, UINT id);

/// The same for a command that goes to every pane in turn. One that is meant for the active pane runs once,
/// also when it makes another pane the active one.
void View_OnCommand(CUB_View& pane, PainterCommandBlock& command);

/// True when a pane, a browser, the painter or the environment carries the command out.
bool HasHandler(UINT id);
