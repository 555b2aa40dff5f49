#pragma once

#include <functional>

#include "base/handles.h"

/// Runs the body on a new thread, which keeps this module loaded until it has ended. Empty when no thread
/// could be started.
KernelHandle StartBackgroundThread(std::function<void()> body);
