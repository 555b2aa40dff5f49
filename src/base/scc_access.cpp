#include "base/scc_access.h"

#include "base/services.h"
#include "platform/workspace.h"

UB_InterfacePtr<ISccSourceControl> SourceControlOf(IUB_ServiceContainer* services) {
  return Fetch(GetService<IUB_Workspace>(services), &IUB_Workspace::GetSourceControl);
}

UB_InterfacePtr<ISccSettings> Scc_GetManager(IUB_ServiceContainer* services) {
  return Query<ISccSettings>(SourceControlOf(services));
}

UB_InterfacePtr<ISccOperations> Scc_GetOperations(IUB_ServiceContainer* services) {
  return Query<ISccOperations>(SourceControlOf(services));
}

SccRefreshState RefreshStateOf(ISccSourceControl* sourceControl) {
  const SccStateBlock* block = FetchValue(sourceControl, &ISccSourceControl::GetStateBlock);
  return block ? block->state : SccRefreshState::None;
}
