#pragma once

#include "platform/linkage.h"

namespace host {

/// The open workspace's source-control settings, read and stored through the library's setup functions as
/// the environment's setup scripts call them.
void ShowSourceControlSetup(HMODULE library, HWND owner);

}  // namespace host
