#pragma once

#include "platform/environment.h"

namespace host {

/// Stores a layout with which the painter opens on the workspace: its tree rooted there, and the current
/// target's first library selected and listed.
void StoreFirstLayout(IUB_Environment& environment);

}  // namespace host
