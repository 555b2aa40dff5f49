#pragma once

// Copies or moves a form, a report, a query, a pipeline or a project with all its entries to another library.

#include "api/object_kinds.h"
#include "platform/environment.h"

enum class TransferResult : int { Done = 0, Failed = -1, InvalidArgument = -2 };

// `name` has no extension. After a failure both libraries are as they were, unless the destination does not
// take back what the transfer replaced: then the user is told which library keeps it. A move that can put
// nothing back leaves the object whole in one library at least, and the move repeated finishes it.
extern "C" {

TransferResult WINAPI KL_ObjectCopy(IUB_Environment* environment, HWND owner, const char* name,
                                    const char* source, const char* destination, ObjectKind kind);
TransferResult WINAPI KL_ObjectMove(IUB_Environment* environment, HWND owner, const char* name,
                                    const char* source, const char* destination, ObjectKind kind);
}
