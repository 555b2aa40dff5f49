#pragma once

#include "painter/pane/pane.h"

/// Shows the prototype and the signature of the selected member of an object. Does nothing when the
/// member's class cannot be found.
void ShowSelectedMemberProperties(CUB_View& pane);
