#pragma once

#include "base/result.h"
#include "base/services.h"
#include "platform/system_services.h"

/// The container's environment record; without one an item can tell neither its children nor its menu.
inline IUB_Environment& RequireEnvironment(IUB_ServiceContainer* services) {
  IUB_Environment* environment = EnvironmentOf(services);
  if (!environment) throw ResultError(E_FAIL);
  return *environment;
}

inline bool IsWorkspaceEdition() { return sys_GetEnvironment()->IsEdition(kEditionWorkspace); }
