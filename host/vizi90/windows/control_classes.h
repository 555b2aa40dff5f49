#pragma once

#include "platform/linkage.h"

namespace host {

/// Registers the tree, list and check-list classes for the whole process. May be called again.
extern "C" void WINAPI host_RegisterControlClasses();

}  // namespace host
