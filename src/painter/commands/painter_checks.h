#pragma once

// The object painters of the environment that stand in the way of a build, a deploy or a removal.

#include <vector>

#include "painter/pane/pane.h"

enum class PainterWalk {
  ObjectPainters,  ///< Passes over the windows that mark themselves as showing no object.
  AllUnowned,
};

/// The children of the record's MDI client that count as painters: those without an owner window. None when
/// the record has no MDI client.
std::vector<HWND> View_PainterWindows(const IUB_Environment& environment,
                                      PainterWalk walk = PainterWalk::ObjectPainters);
/// The record that the painter window works in, as it answers; null from one that does not say.
IUB_Environment* View_PainterEnvironment(HWND painter);

/// Each tells the user and answers true when a painter stands in the way, and otherwise answers false.
/// A rebuild of the workspace waits for every painter that works in any record.
bool View_CheckNoPainterForRebuild(const CUB_View& pane);
/// A deploy of the workspace waits for every painter at all.
bool View_CheckNoPainterOpen(const CUB_View& pane);
/// A deploy of a target waits for the painters that work in its record.
bool View_CheckNoTargetPainterOpen(const CUB_View& pane, IUB_Environment& target);
