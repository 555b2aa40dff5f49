#pragma once

// How every layer reaches the source control of the open workspace. Each holder is empty when there is none.

#include "api/source_control.h"
#include "base/interface_ptr.h"

UB_InterfacePtr<ISccSourceControl> SourceControlOf(IUB_ServiceContainer* services);
UB_InterfacePtr<ISccSettings> Scc_GetManager(IUB_ServiceContainer* services);
UB_InterfacePtr<ISccOperations> Scc_GetOperations(IUB_ServiceContainer* services);

/// `None` for a null object.
SccRefreshState RefreshStateOf(ISccSourceControl* sourceControl);
