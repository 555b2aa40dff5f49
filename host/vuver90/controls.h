#pragma once

#include "platform/linkage.h"

namespace host {

/// The user cancels the next build when its n-th step is reported; never for 0. Forgets an earlier Cancel.
extern "C" void WINAPI host_CancelBuildAtStep(unsigned n);

}  // namespace host
