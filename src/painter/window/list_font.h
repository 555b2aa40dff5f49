#pragma once

#include "platform/environment.h"

/// The font of the panes, as the profile describes it. It is the caller's, and may be null.
HFONT CreateListFont(IUB_Environment& environment);
