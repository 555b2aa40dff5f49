#pragma once

#include "platform/linkage.h"

namespace host {

/// Turns the description of the list-box class into that of the check list.
WNDCLASSA WithCheckMarks(WNDCLASSA listBox);

}  // namespace host
