#pragma once

#include "base/interface_ptr.h"
#include "platform/output_window.h"

/// Empty when the environment has no output window.
UB_InterfacePtr<IUB_OutputPane> DefaultOutputPane(const IUB_Environment& environment);

/// True once the user has asked the running operation to stop.
bool Lib_OutputStopRequested(const IUB_Environment& environment);
