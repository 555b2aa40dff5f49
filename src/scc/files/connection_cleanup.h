#pragma once

#include <string>

#include "platform/environment.h"

/// Offers to delete what describes another provider or project: the offline cache file, and the versions and
/// object lists of the workspace's libraries. S_FALSE when the user declines. `cacheFile` may be empty.
HRESULT Scc_NewConnectionCleanup(IUB_Environment& environment, IUB_ServiceContainer* services,
                                 const std::string& cacheFile);
