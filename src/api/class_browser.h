#pragma once

// The class browser: the objects of the application by kind, with their members.

#include "platform/environment.h"
#include "platform/vm_classes.h"

extern "C" {
/// Opens the browser of the environment, or raises the open one; either shows the object of the type
/// when one is given. 1 when the browser is open afterwards.
BOOL WINAPI KL_Browser(IUB_Environment* environment, const TypeId* shown);
}
