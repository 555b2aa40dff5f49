#pragma once

// The properties of an object in a library.

#include "api/object_kinds.h"
#include "platform/environment.h"

extern "C" {

/// `name` has no extension. Nonzero for OK.
INT_PTR WINAPI KL_DlgEntryProp(IUB_Environment* environment, HWND owner, const char* name,
                               const char* library, ObjectKind kind, BOOL readOnly);
INT_PTR CALLBACK KL_DlgEntryPropProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
}
