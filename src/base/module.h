#pragma once

#include "platform/linkage.h"

/// The module whose resources are loaded.
HINSTANCE ModuleInstance();
