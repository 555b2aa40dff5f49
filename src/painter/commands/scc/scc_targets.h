#pragma once

// Where a command that involves a target works: on the target file itself or on what it holds, and in
// which target's environment fetched entries are imported.

#include <string>

#include "painter/pane/pane.h"

/// The question of a command that is given on one target. Its numbers are those of its caption.
enum class TargetDialogMode : int {
  Get = 1,
  Checkin = 2,
  Checkout = 3,
  Uncheckout = 4,
  Remove = 5,
  Add = 6,
  RefreshStatus = 7,
};

enum class TargetChoice : INT_PTR { TargetFileOnly = 100, FilesOfTarget = 1000, Cancelled = IDCANCEL };

TargetChoice Scc_AskTargetScope(const CUB_View& pane, TargetDialogMode mode);

/// The environment of the target in which fetched entries are compiled; null when there is none or the
/// user chose none. `caption` names the operation in the target chooser.
IUB_Environment* Scc_SelectTarget(const CUB_View& pane, const std::string& caption);

/// Takes up a target file that came fresh out of the archive: its libraries, its application and projects.
void Scc_RefreshTarget(const CUB_View& pane, const std::string& targetFile);
