#pragma once

// Deletes objects of a library, one at a time.

#include "api/object_dialogs.h"
#include "library/dialogs/objects/object_dialog_frame.h"

/// `Unfinished` is a form whose class went while a numbered part stayed; deleting it again deletes the rest.
enum class DeleteResult : int { Deleted = 0, Declined = 1, Failed = -3, Unfinished = -4 };

/// Deletes the object with what belongs to it, and tells the environment. `asks` first asks the user;
/// `reports` tells of a failure. An empty name is nothing to delete.
DeleteResult Lib_DeleteEntry(IUB_Environment& environment, HWND owner, const std::string& library,
                             const std::string& name, bool asks, bool reports, ObjectKind kind);
