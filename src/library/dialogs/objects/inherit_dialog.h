#pragma once

// The dialog that chooses the ancestor of a new menu, user object, window or object of any of these kinds.

#include "api/object_dialogs.h"
#include "library/dialogs/objects/object_dialog_frame.h"
