#pragma once

#include "platform/linkage.h"

namespace host {

/// Lets the user make a workspace, or with one open also a target of it, and opens what was made.
void ShowNewDialog(HWND owner, bool withWorkspace);

}  // namespace host
